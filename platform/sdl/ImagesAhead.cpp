// Reading ahead: workers take the next path in order and read it into its levels.
#include "platform/sdl/ImagesAhead.h"

#include <SDL_image.h>

#include <algorithm>

namespace engine {

ImagesAhead::ImagesAhead(std::vector<std::string> paths, const TextureLimits& limits) {
#ifndef __EMSCRIPTEN__
  for (std::string& p : paths) {
    const TextureLimits::Size need = limits.For(p);
    slots_.push_back({std::move(p), {}, need});
  }
  if (slots_.empty()) return;
  IMG_Init(IMG_INIT_PNG);  // once here, so the workers only read what it set
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  constexpr unsigned kMostWorkers = 4;
  const std::size_t count = std::min<std::size_t>({kMostWorkers, cores - 1, slots_.size()});
  for (std::size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
#else
  (void)paths, (void)limits;
#endif
}

ImagesAhead::~ImagesAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& t : workers_) t.join();
}

void ImagesAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_ && next_ < slots_.size()) {
    Slot& slot = slots_[next_++];
    if (slot.taken) continue;  // asked for before its turn: its taker loads it
    const std::string path = slot.path;
    const TextureLimits::Size need = slot.need;
    lock.unlock();
    ImageLevels image;
    const bool read = ReadLevels(path, need, image);
    lock.lock();
    slot.image = std::move(image);
    slot.read = read;
    slot.done = true;
    decoded_.notify_all();
  }
}

bool ImagesAhead::Take(const std::string& path, TextureLimits::Size need, ImageLevels& out) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.path == path; });
  if (it == slots_.end() || it->taken) return false;
  it->taken = true;
  if (it->need != need) return false;  // made for another screen: the caller reads it as it needs
  if (std::size_t(it - slots_.begin()) >= next_) {
    lock.unlock();  // not started yet: read here, sooner than a worker would
    return ReadLevels(path, need, out);
  }
  decoded_.wait(lock, [&] { return it->done; });
  out = std::move(it->image);
  return it->read;
}

}  // namespace engine
