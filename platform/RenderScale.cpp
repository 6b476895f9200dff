// The render scale of a page's canvas, lowered while frames miss their time.
#include "platform/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

RenderScale::RenderScale(double device, double floor, double start)
    : device_(std::max(device, floor)), floor_(floor), scale_(start > 0 ? std::clamp(start, floor_, device_) : device_) {}

bool RenderScale::Frame(double gapMs, double periodMs) {
  if (gapMs >= 1000 || periodMs <= 0) return false;
  gaps_[frames_] = gapMs;
  if (++frames_ < kWindow) return false;
  frames_ = 0;
  std::sort(gaps_.begin(), gaps_.end());
  double sum = 0;
  for (int i = 0; i < kWindow - kHitches; ++i) sum += gaps_[i];
  const double mean = sum / (kWindow - kHitches);
  const bool tried = trying_;
  trying_ = false;
  if (mean > periodMs * kSlow) {
    fastWindows_ = 0;
    // A raise that misses at once is not tried again so soon: no flicker between two scales.
    if (tried) wait_ = std::min(wait_ * 2, kLongestWait);
    if (scale_ <= floor_) return false;
    const double lower = scale_ * std::clamp(std::sqrt(periodMs / mean), kDeepest, kStep);
    // Within a few percent of CSS pixels, CSS pixels.
    scale_ = lower < floor_ * 1.05 ? floor_ : lower;
    return true;
  }
  if (mean > periodMs * kFast || scale_ >= device_) {
    fastWindows_ = 0;
    return false;
  }
  if (++fastWindows_ < wait_) return false;
  fastWindows_ = 0;
  scale_ = scale_ / kStep > device_ * 0.95 ? device_ : scale_ / kStep;
  trying_ = true;
  return true;
}

}  // namespace engine
