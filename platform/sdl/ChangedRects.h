// The screen rectangles that a partly redrawn frame draws again: the changed items' quads, padded,
// merged where that costs no more pixels.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace engine {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // drawable pixels, y up; x1 and y1 past the last pixel
  long area() const { return long(x1 - x0) * long(y1 - y0); }
};

class ChangedRects {
 public:
  explicit ChangedRects(Vec2 screen) : screen_(screen) {}
  // Adds the pixels under a quad with these drawable corners, and a margin for filtering.
  void Add(const Vec3 corners[4]);
  // At most kMost rectangles that hold every pixel added (they may overlap).
  const std::vector<PixelRect>& rects() const { return rects_; }
  // Their pixels, those in an overlap once for each.
  long area() const;

 private:
  static constexpr std::size_t kMost = 8;
  static constexpr int kMargin = 2;
  Vec2 screen_;
  std::vector<PixelRect> rects_;
};

}  // namespace engine
