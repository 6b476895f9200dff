// Paces the frame loop to a target rate and measures the time between frames.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  // Waits until the next frame is due at `framesPerSecond` (no wait when <= 0) and returns the
  // seconds since the previous frame, at most `maxStep` so a stall does not leap game time.
  double Next(int framesPerSecond);
  double maxStep = 0.1;

 private:
  using Clock = std::chrono::steady_clock;
  bool started_ = false;
  Clock::time_point last_, due_;
};

}  // namespace engine
