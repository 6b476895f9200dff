// The rectangles of a partial redraw hold every pixel of every quad added, and stay few.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/sdl/ChangedRects.h"

namespace {

using engine::ChangedRects;
using engine::PixelRect;
using engine::Vec3;

// Adds quads to a ChangedRects and checks that the resulting rectangles hold every covered pixel,
// stay inside the screen and stay few. Box makes the quads, and ExpectHeld searches the result
// pixel by pixel through Holds, so the check does not depend on how rectangles were merged.
constexpr engine::Vec2 kScreen{200, 300};

// The right and bottom edges are exclusive: a rectangle from 10 to 20 holds pixels 10 to 19.
bool Holds(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects)
    if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
  return false;
}

// Every pixel whose centre lies in a quad's bounding box is held by a rectangle.
void ExpectHeld(const ChangedRects& rects, const std::vector<std::array<Vec3, 4>>& quads) {
  for (const auto& q : quads) {
    float lo[2] = {q[0].x, q[0].y}, hi[2] = {lo[0], lo[1]};
    for (const Vec3& c : q)
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
    // Scans slightly more than the box, cut to the screen, and lets the centre test decide: a box
    // from 10 to 20 scans 9 to 21 and requires 10 to 19.
    for (int y = std::max(0, int(lo[1]) - 1); y < std::min(int(kScreen.y), int(hi[1]) + 2); ++y)
      for (int x = std::max(0, int(lo[0]) - 1); x < std::min(int(kScreen.x), int(hi[0]) + 2); ++x)
        if (x + 0.5f >= lo[0] && x + 0.5f <= hi[0] && y + 0.5f >= lo[1] && y + 0.5f <= hi[1]) {
          ASSERT_TRUE(Holds(rects.rects(), x, y)) << x << "," << y;
        }
  }
}

std::array<Vec3, 4> Box(float x0, float y0, float x1, float y1) { return {{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}}; }

TEST(ChangedRectsTest, HoldsEveryQuadAndMergesOnlyWhereThatCostsNoMore) {
  // By area, the side by side pair is a tie and merges, 1600 + 1600 = 80 * 40, while joining the
  // corner overlap would turn 2000 + 4000 into 110 * 200 = 22000.
  const struct {
    const char* what;
    std::vector<std::array<Vec3, 4>> quads;
    std::size_t rects;
  } cases[] = {
      {"two far apart stay two", {Box(10, 10, 20, 20), Box(150, 250, 160, 260)}, 2},
      {"one inside another is one", {Box(10, 10, 100, 100), Box(40, 40, 50, 50)}, 1},
      {"side by side are one", {Box(10, 10, 50, 50), Box(50, 10, 90, 50)}, 1},
      {"a corner overlap that would cost more stays two", {Box(0, 0, 100, 20), Box(90, 0, 110, 200)}, 2},
      {"half off the screen is cut at its edge", {Box(-50, -50, 20, 20)}, 1},
      {"wholly off the screen adds nothing", {Box(-50, -50, -10, -10), Box(500, 500, 600, 600)}, 0},
  };
  for (const auto& c : cases) {
    ChangedRects rects(kScreen);
    for (const auto& q : c.quads) rects.Add(q.data());
    EXPECT_EQ(rects.rects().size(), c.rects) << c.what;
    ExpectHeld(rects, c.quads);
    for (const PixelRect& r : rects.rects())
      EXPECT_TRUE(r.x0 >= 0 && r.y0 >= 0 && r.x1 <= int(kScreen.x) && r.y1 <= int(kScreen.y)) << c.what;
  }
}

TEST(ChangedRectsTest, ManyScatteredQuadsStayHeldInFewRectangles) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> at(-20, 220), size(1, 30);
  std::vector<std::array<Vec3, 4>> quads;
  ChangedRects rects(kScreen);
  for (int i = 0; i < 60; ++i) {
    // The ranges reach past all four screen edges, -20 to 220 across and -30 to 330 down, so quads
    // may be cut or fall outside.
    const float x = at(random), y = at(random) * 1.5f;
    quads.push_back(Box(x, y, x + size(random), y + size(random)));
    rects.Add(quads.back().data());
  }
  EXPECT_LE(rects.rects().size(), 8u);
  ExpectHeld(rects, quads);
}

TEST(ChangedRectsTest, CornersThatAreNotNumbersTakeTheWholeScreen) {
  ChangedRects rects(kScreen);
  auto q = Box(10, 10, 20, 20);
  // Comparisons with NaN are false, so a plain minimum or maximum could pass over this corner; the
  // whole screen, 200 * 300 = 60000 pixels, is expected instead.
  q[2].x = std::numeric_limits<float>::quiet_NaN();
  rects.Add(q.data());
  ASSERT_EQ(rects.rects().size(), 1u);
  EXPECT_EQ(rects.area(), long(kScreen.x * kScreen.y));
}

}  // namespace
