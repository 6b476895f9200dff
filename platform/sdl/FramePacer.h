// Paces the frame loop to a target rate and measures the time between frames.
#pragma once

#include <chrono>
#include <functional>

namespace engine {

class FramePacer {
 public:
  // Waits until the next frame is due at `framesPerSecond` (no wait when <= 0) and returns the
  // seconds since the previous frame, at most `maxStep` so a stall does not leap game time.
  double Next(int framesPerSecond);
  // Waits at most the seconds given; true when woken early (by input).
  using Waiter = std::function<bool(double seconds)>;
  // As Next, but while the frame is not yet due, `wait` waits and may end the wait early:
  // the frame then starts at once, and the cadence starts afresh from it.
  double Next(int framesPerSecond, const Waiter& wait);
  double maxStep = 0.1;

 private:
  using Clock = std::chrono::steady_clock;
  bool started_ = false;
  Clock::time_point last_, due_;
};

}  // namespace engine
