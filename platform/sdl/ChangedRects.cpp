// Merges added rectangles where one costs no more than the pieces, and keeps few of them.
#include "platform/sdl/ChangedRects.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Meet(const PixelRect& a, const PixelRect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void ChangedRects::Add(const Vec3 corners[4]) {
  // A corner that is not a number (a degenerate matrix) would drop out of min and max: the
  // whole screen, to be safe.
  float lo[2] = {-1e9f, -1e9f}, hi[2] = {1e9f, 1e9f};
  bool numbers = true;
  for (int i = 0; i < 4; ++i) numbers = numbers && std::isfinite(corners[i].x) && std::isfinite(corners[i].y);
  if (numbers) {
    lo[0] = hi[0] = corners[0].x, lo[1] = hi[1] = corners[0].y;
    for (int i = 1; i < 4; ++i)
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], corners[i][k]), hi[k] = std::max(hi[k], corners[i][k]);
  }
  const auto pixel = [](float v, float round, int margin, int limit) {
    // Far off the screen: its edge (int would not hold the value).
    if (!(std::abs(v) < 1e6f)) return v < 0 ? 0 : limit;
    return std::clamp(int(round < 0 ? std::floor(v) : std::ceil(v)) + margin, 0, limit);
  };
  PixelRect r{pixel(lo[0], -1, -kMargin, int(screen_.x)), pixel(lo[1], -1, -kMargin, int(screen_.y)),
              pixel(hi[0], 1, kMargin, int(screen_.x)), pixel(hi[1], 1, kMargin, int(screen_.y))};
  if (r.x1 <= r.x0 || r.y1 <= r.y0) return;  // off the screen
  // A rectangle joins those it overlaps where one rectangle costs no more than the two.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      const PixelRect both = Union(r, rects_[i]);
      if (!Meet(rects_[i], r) || both.area() > r.area() + rects_[i].area()) continue;
      r = both;
      rects_.erase(rects_.begin() + long(i));
      merged = true;
      break;
    }
  }
  rects_.push_back(r);
  // Past kMost, the two whose union adds the fewest pixels become one.
  while (rects_.size() > kMost) {
    std::size_t a = 0, b = 1;
    long least = -1;
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        const long more = Union(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
        if (least < 0 || more < least) least = more, a = i, b = j;
      }
    rects_[a] = Union(rects_[a], rects_[b]);
    rects_.erase(rects_.begin() + long(b));
  }
}

long ChangedRects::area() const {
  long sum = 0;
  for (const PixelRect& r : rects_) sum += r.area();
  return sum;
}

}  // namespace engine
