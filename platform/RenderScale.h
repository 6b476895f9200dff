// The render scale of a page's canvas: lowered while drawn frames miss their time, raised again
// when they keep it, between CSS pixels and the device's pixel ratio.
#pragma once

#include <array>

namespace engine {

class RenderScale {
 public:
  // Frames per verdict, and the share of the period by which a window's mean gap may run over.
  // The longest gaps of a window (a scene load, an image decoded) are left out of its mean.
  static constexpr int kWindow = 15;
  static constexpr int kHitches = 2;
  static constexpr double kSlow = 1.2;   // mean gap above 1.2 periods: frames miss
  static constexpr double kFast = 1.05;  // mean gap within 1.05 periods: frames keep their time
  // A raise divides the scale by kStep; a lower multiplies it by kStep, or where frames take
  // far longer, by the square root of period over gap (fill goes with the scale squared), down
  // to kDeepest.
  static constexpr double kStep = 0.8;
  static constexpr double kDeepest = 0.5;
  // Fast windows before a raise; doubled by each raise that is lowered again at once.
  static constexpr int kFirstWait = 4;
  static constexpr int kLongestWait = 64;

  // Between `floor` (CSS pixels) and the device's ratio `device`; starts at `start`, by default
  // the device's ratio.
  explicit RenderScale(double device, double floor = 1.0, double start = 0);

  double scale() const { return scale_; }
  // One drawn frame: `gapMs` until the next frame began, at a target of `periodMs` a frame.
  // Gaps of a second or more (a hidden tab, a scene load) are no verdict on drawing. True when
  // the scale changed.
  bool Frame(double gapMs, double periodMs);

 private:
  double device_, floor_, scale_;
  std::array<double, kWindow> gaps_{};
  int frames_ = 0;
  int fastWindows_ = 0;
  int wait_ = kFirstWait;
  bool trying_ = false;  // the last change was a raise, and no window has passed since
};

}  // namespace engine
