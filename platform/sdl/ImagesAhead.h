// Image files read on worker threads ahead of their first draw, handed over by path.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/ImageFile.h"

namespace engine {

class ImagesAhead {
 public:
  // Starts decoding `paths` in their order on a few threads (none where there are no threads:
  // then nothing is decoded ahead).
  explicit ImagesAhead(std::vector<std::string> paths);
  ~ImagesAhead();
  ImagesAhead(const ImagesAhead&) = delete;
  ImagesAhead& operator=(const ImagesAhead&) = delete;

  // Moves the pixels of `path` into `out` (waited for, or read now when no worker has begun it);
  // false when it was not asked for ahead, was taken already, or did not read (the caller then
  // reads it itself).
  bool Take(const std::string& path, ImagePixels& out);

 private:
  void Work();

  struct Slot {
    std::string path;
    ImagePixels image;
    bool read = false, done = false, taken = false;
  };
  std::vector<Slot> slots_;
  std::size_t next_ = 0;  // the next slot to decode
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<std::thread> workers_;
};

}  // namespace engine
