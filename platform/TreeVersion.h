// A process-wide count of changes to the scene trees: objects made, moved or freed, parents,
// active flags, components added, enabled or removed. Caches of derived state (active in
// hierarchy, the object order, the main camera) compare it to know when they are stale.
#pragma once

#include <cstdint>

namespace engine {

struct TreeVersion {
  // The current count; it only grows.
  static std::uint64_t Current() { return count_; }
  // Marks every cache derived from the trees as stale.
  static void Bump() { ++count_; }

 private:
  static inline std::uint64_t count_ = 1;
};

}  // namespace engine
