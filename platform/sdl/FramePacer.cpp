// Frame pacing by sleeping until each frame's due time; the measured step feeds game time.
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

double FramePacer::Next(int framesPerSecond) { return Next(framesPerSecond, nullptr); }

double FramePacer::Next(int framesPerSecond, const Waiter& wait) {
  const auto period = framesPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(1.0 / framesPerSecond))
                                          : Clock::duration::zero();
  if (!started_) {
    started_ = true;
    last_ = due_ = Clock::now();
    due_ += period;
    return framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60;
  }
  if (period > Clock::duration::zero()) {
    const double left = std::chrono::duration<double>(due_ - Clock::now()).count();
    if (wait && left > 0 && wait(left)) due_ = Clock::now();
    std::this_thread::sleep_until(due_);
  }
  const auto now = Clock::now();
  // A steady cadence; after a stall of more than a frame, start afresh instead of racing.
  due_ += period;
  if (due_ < now) due_ = now + period;
  const double step = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::min(step, maxStep);
}

}  // namespace engine
