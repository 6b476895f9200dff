// Text drawing: Chinese glyphs of the found font, in their rect, aligned, at screen resolution.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "tests/render/RenderHarness.h"
#include "tests/support/RenderTestScene.h"

namespace {

using engine::Color;
using namespace render_test;

// Ink: pixels clearly away from the background colour.
bool IsInk(engine::FrameImage::Pixel p) { return !Near(p, kBackground, 60); }

struct Ink {
  std::vector<bool> mask;  // over the rect, row by row
  int count = 0, exact = 0;
  int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};

Ink InkIn(const engine::FrameImage& f, PixelRect r, Color ink) {
  Ink out;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      const auto p = f.At(x, y);
      const bool on = IsInk(p);
      out.mask.push_back(on);
      if (!on) continue;
      ++out.count;
      out.exact += Near(p, ink, 8);
      out.left = std::min(out.left, x), out.right = std::max(out.right, x + 1);
      out.bottom = std::min(out.bottom, y), out.top = std::max(out.top, y + 1);
    }
  return out;
}

// Share of ink pixels that differ between two equally sized masks.
double Difference(const Ink& a, const Ink& b) {
  int differ = 0;
  for (std::size_t i = 0; i < a.mask.size(); ++i) differ += a.mask[i] != b.mask[i];
  const int most = std::max(a.count, b.count);
  return most == 0 ? 0.0 : double(differ) / most;
}

// One text element in the middle of an otherwise empty canvas.
engine::SceneBuilder OneText(std::string content, int fontSize, engine::Text::Align align = engine::Text::Align::Center) {
  return [=](engine::Scene& s) {
    auto& cam = s.Create("Main Camera");
    cam.AddComponent<engine::Camera>().background = kBackground;
    auto& canvas = s.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& t = UiElement(s, "Label", canvas, {0, 0}, {1000, 600}).AddComponent<engine::Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = kTextColor;
  };
}

Ink RenderInk(const engine::SceneBuilder& build, int width = 540, int height = 960, bool* skipped = nullptr) {
  std::string why;
  auto h = Open(width, height, build, why);
  if (!h) {
    if (skipped) *skipped = true;
    return {};
  }
  const engine::FrameImage& f = h->Frame();
  return InkIn(f, ScreenRectOf(*h->engine->Find("Label"), h->Screen()), kTextColor);
}

TEST(TextRenderTest, ChineseTextIsDrawnInsideItsRectInItsColour) {
  RENDER_OPEN_OR_SKIP(h, 540, 960, BuildScene);
  const engine::FrameImage& f = h->Frame();
  const PixelRect r = ScreenRectOf(*h->engine->Find("LostText"), h->Screen());
  const Ink ink = InkIn(f, r, kTextColor);
  EXPECT_GT(ink.count, r.width() * r.height() / 20);
  EXPECT_GT(ink.exact, ink.count / 4);  // solid strokes in the text's own colour
  // Seven glyphs spread over most of the line.
  EXPECT_GT(ink.right - ink.left, r.width() / 2);
  // Nothing leaks out above or below the rect.
  const Ink above = InkIn(f, {r.x0, r.y1, r.x1, r.y1 + 20}, kTextColor);
  const Ink below = InkIn(f, {r.x0, r.y0 - 20, r.x1, r.y0}, kTextColor);
  EXPECT_EQ(above.count, 0);
  EXPECT_EQ(below.count, 0);
}

// Real glyphs, not the missing-glyph box: two different characters differ from each other and
// from what a character no font has looks like, while two such missing characters look alike.
TEST(TextRenderTest, ChineseGlyphsAreNotTheMissingGlyphBox) {
  bool skipped = false;
  const Ink ni = RenderInk(OneText("你", 400), 540, 960, &skipped);
  if (skipped) GTEST_SKIP() << "no GL context";
  const Ink di = RenderInk(OneText("地", 400));
  const Ink missing1 = RenderInk(OneText("\xF3\xB0\x80\x81", 400));  // U+F0001, private use
  const Ink missing2 = RenderInk(OneText("\xF3\xB0\x80\x82", 400));  // U+F0002
  ASSERT_GT(ni.count, 500);
  ASSERT_GT(di.count, 500);
  EXPECT_LT(Difference(missing1, missing2), 0.05);
  EXPECT_GT(Difference(ni, di), 0.5);
  EXPECT_GT(Difference(ni, missing1), 0.5);
  EXPECT_GT(Difference(di, missing1), 0.5);
}

struct AlignCase {
  engine::Text::Align align;
  const char* name;
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }
class TextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignTest, InkSitsAtTheAlignedSideOfTheRectAndMidHeight) {
  bool skipped = false;
  const Ink ink = RenderInk(OneText("你好", 100, GetParam().align), 540, 960, &skipped);
  if (skipped) GTEST_SKIP() << "no GL context";
  // The rect: 1000 x 600 canvas units at the centre of a 540 x 960 screen (scale 0.5).
  const double x0 = 270 - 250, x1 = 270 + 250, w = x1 - x0, midY = 480;
  ASSERT_GT(ink.count, 100);
  switch (GetParam().align) {
    case engine::Text::Align::Left: EXPECT_NEAR(ink.left, x0, 0.05 * w); break;
    case engine::Text::Align::Center: EXPECT_NEAR((ink.left + ink.right) / 2.0, (x0 + x1) / 2, 0.03 * w); break;
    case engine::Text::Align::Right: EXPECT_NEAR(ink.right, x1, 0.05 * w); break;
  }
  EXPECT_NEAR((ink.bottom + ink.top) / 2.0, midY, 15);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{engine::Text::Align::Left, "Left"},
                                           AlignCase{engine::Text::Align::Center, "Center"},
                                           AlignCase{engine::Text::Align::Right, "Right"}),
                         [](const auto& p) { return std::string(p.param.name); });

// A window twice as large shows the text twice as large and just as crisp: it is rasterised
// at its on-screen size, not scaled up from a small texture.
TEST(TextRenderTest, TextIsRasterisedAtItsScreenSize) {
  bool skipped = false;
  const Ink small = RenderInk(OneText(kChineseText, 60), 540, 960, &skipped);
  if (skipped) GTEST_SKIP() << "no GL context";
  const Ink large = RenderInk(OneText(kChineseText, 60), 1080, 1920);
  const double ratio = double(large.right - large.left) / (small.right - small.left);
  EXPECT_NEAR(ratio, 2.0, 0.08);
  EXPECT_GT(double(large.exact) / large.count, 0.3);
  EXPECT_GT(double(small.exact) / small.count, 0.2);
}

}  // namespace
