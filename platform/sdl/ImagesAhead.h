// Image files read on worker threads ahead of their first draw and made ready to upload (their
// mipmap chains at the size the screen draws them), handed over by path.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/ImageLevels.h"
#include "platform/sdl/TextureLimits.h"

namespace engine {

class ImagesAhead {
 public:
  // Starts reading `paths` in their order on a few threads, each into the levels that `limits`
  // keeps for it (none where there are no threads: then nothing is read ahead).
  ImagesAhead(std::vector<std::string> paths, const TextureLimits& limits);
  ~ImagesAhead();
  ImagesAhead(const ImagesAhead&) = delete;
  ImagesAhead& operator=(const ImagesAhead&) = delete;

  // Moves the levels of `path` into `out` (waited for, or read now when no worker has begun it);
  // false when it was not asked for ahead, was taken already, did not read, or was asked for
  // at another `need` than the caller's (the caller then reads it itself).
  bool Take(const std::string& path, TextureLimits::Size need, ImageLevels& out);

 private:
  void Work();

  struct Slot {
    std::string path;
    ImageLevels image;
    TextureLimits::Size need;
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
