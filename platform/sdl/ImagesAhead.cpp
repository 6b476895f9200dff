// Decoding ahead: workers take the next path in order and decode it with SDL2_image.
#include "platform/sdl/ImagesAhead.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

namespace {
constexpr unsigned kMostWorkers = 4;
}

ImagesAhead::ImagesAhead(std::vector<std::string> paths) {
#ifndef __EMSCRIPTEN__
  for (std::string& p : paths) slots_.push_back({std::move(p)});
  if (slots_.empty()) return;
  IMG_Init(IMG_INIT_PNG);  // once here, so the workers only read what it set
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const std::size_t count = std::min<std::size_t>({kMostWorkers, cores - 1, slots_.size()});
  for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
#else
  (void)paths;
#endif
}

ImagesAhead::~ImagesAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& t : workers_) t.join();
  for (Slot& s : slots_)
    if (s.image && !s.taken) SDL_FreeSurface(s.image);
}

void ImagesAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_ && next_ < slots_.size()) {
    Slot& slot = slots_[next_++];
    if (slot.taken) continue;  // asked for before its turn: its taker loads it
    const std::string path = slot.path;
    lock.unlock();
    SDL_Surface* image = IMG_Load(path.c_str());
    lock.lock();
    slot.image = image;
    slot.done = true;
    decoded_.notify_all();
  }
}

SDL_Surface* ImagesAhead::Take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.path == path; });
  if (it == slots_.end() || it->taken) return nullptr;
  it->taken = true;
  if (std::size_t(it - slots_.begin()) >= next_) {
    lock.unlock();  // not started yet: decoded here, sooner than a worker would
    return IMG_Load(path.c_str());
  }
  decoded_.wait(lock, [&] { return it->done; });
  return it->image;
}

}  // namespace engine
