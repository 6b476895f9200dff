// What starting a routine gives back: stops that one routine, or tells whether it still runs.
#pragma once

#include <cstdint>

namespace engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}

  // Ends the routine (and its children) where it waits; nothing when it has ended. A routine
  // may stop itself: it then ends at its next wait.
  void Stop();
  // True while the routine has neither ended nor been stopped.
  bool Running() const;

 private:
  std::uint64_t id_ = 0;  // 0: no routine
};

}  // namespace engine
