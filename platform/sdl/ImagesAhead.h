// Image files decoded on worker threads ahead of their first draw, handed over by path.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class ImagesAhead {
 public:
  // Starts decoding `paths` in their order on a few threads (none where there are no threads:
  // then nothing is decoded ahead).
  explicit ImagesAhead(std::vector<std::string> paths);
  ~ImagesAhead();
  ImagesAhead(const ImagesAhead&) = delete;
  ImagesAhead& operator=(const ImagesAhead&) = delete;

  // The decoded image of `path` (waited for, or decoded now when no worker has begun it), owned
  // by the caller from now on; null when it was not asked for ahead, was taken already, or did
  // not decode (the caller then loads it itself).
  SDL_Surface* Take(const std::string& path);

 private:
  void Work();

  struct Slot {
    std::string path;
    SDL_Surface* image = nullptr;
    bool done = false, taken = false;
  };
  std::vector<Slot> slots_;
  std::size_t next_ = 0;  // the next slot to decode
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<std::thread> workers_;
};

}  // namespace engine
