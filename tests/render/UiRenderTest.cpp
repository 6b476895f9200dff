// UI drawing: canvas fitted and centred on any window, image colours, dimming, order, sprites.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/Camera.h"
#include "tests/render/RenderHarness.h"
#include "tests/support/RenderTestScene.h"

namespace {

using engine::Color;
using namespace render_test;

struct WindowCase {
  const char* name;
  int width, height;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
class UiWindowTest : public ::testing::TestWithParam<WindowCase> {};

// The panel fills exactly the screen rect that the engine's canvas mapping gives it (so taps
// on UI land on what is drawn), and the non-interactable button is drawn darker and fainter:
// its colour and its opacity both at 0.55.
TEST_P(UiWindowTest, ImagesFillTheirMappedRectsAndDimmedButtonsAreDarkerAndFainter) {
  RENDER_OPEN_OR_SKIP(h, GetParam().width, GetParam().height, BuildScene);
  const engine::FrameImage& f = h->Frame();
  const PixelRect r = ScreenRectOf(*h->engine->Find("Panel"), h->Screen());
  const int cx = (r.x0 + r.x1) / 2, cy = (r.y0 + r.y1) / 2;
  EXPECT_TRUE(Near(f.At(cx, cy), kPanelColor));
  for (auto [x, y] : {std::pair{r.x0 + 2, cy}, {r.x1 - 3, cy}, {cx, r.y0 + 2}, {cx, r.y1 - 3}})
    EXPECT_TRUE(Near(f.At(x, y), kPanelColor)) << "inside at " << x << "," << y;
  for (auto [x, y] : {std::pair{r.x0 - 3, cy}, {r.x1 + 2, cy}, {cx, r.y0 - 3}, {cx, r.y1 + 2}})
    EXPECT_TRUE(Near(f.At(x, y), kBackground)) << "outside at " << x << "," << y;
  const PixelRect d = ScreenRectOf(*h->engine->Find("Dimmed"), h->Screen());
  const Color darker{kDimmedColor.r * 0.55f, kDimmedColor.g * 0.55f, kDimmedColor.b * 0.55f, 1};
  EXPECT_TRUE(Near(f.At((d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2), Mix(darker, kBackground, 0.55f), 3));
}

INSTANTIATE_TEST_SUITE_P(Windows, UiWindowTest,
                         ::testing::Values(WindowCase{"Portrait", 540, 960}, WindowCase{"Landscape", 960, 540},
                                           WindowCase{"Square", 700, 700}),
                         [](const auto& p) { return std::string(p.param.name); });

// Within a canvas, later elements cover earlier ones; canvases draw by sorting order; a
// sprite keeps its orientation in the UI too.
TEST(UiRenderTest, HierarchyAndCanvasOrderDecideWhatIsOnTop) {
  TempFolder dir{"render"};
  const engine::SpritePtr quad = QuadSprite(dir.str());
  RENDER_OPEN_OR_SKIP(h, 540, 960, [&](engine::Scene& s) {
    s.Create("Main Camera").AddComponent<engine::Camera>().background = kBackground;
    auto& high = s.Create("High");
    high.AddComponent<engine::Canvas>().sortingOrder = 1;
    UiElement(s, "Green", high, {-200, 0}, {200, 200}).AddComponent<engine::Image>().color = {0, 1, 0, 1};
    auto& low = s.Create("Low");
    low.AddComponent<engine::Canvas>().sortingOrder = 0;
    UiElement(s, "Red", low, {-200, 0}, {400, 400}).AddComponent<engine::Image>().color = {1, 0, 0, 1};
    auto& parent = UiElement(s, "Parent", low, {200, 0}, {400, 400});
    parent.AddComponent<engine::Image>().color = {1, 0, 0, 1};
    UiElement(s, "Child", parent, {0, 0}, {200, 200}).AddComponent<engine::Image>().color = {0, 0, 1, 1};
    auto& q = UiElement(s, "Quad", low, {0, -600}, {400, 400}).AddComponent<engine::Image>();
    q.sprite = quad;
  });
  const engine::FrameImage& f = h->Frame();
  // Canvas centre (0, 0) is screen (270, 480) at scale 0.5.
  EXPECT_TRUE(Near(f.At(170, 480), {0, 1, 0, 1}));       // higher canvas over the lower one
  EXPECT_TRUE(Near(f.At(110, 480), {1, 0, 0, 1}));       // the red beyond the green
  EXPECT_TRUE(Near(f.At(370, 480), {0, 0, 1, 1}));       // child over parent
  EXPECT_TRUE(Near(f.At(370 + 75, 480), {1, 0, 0, 1}));
  // The quad sprite, 200 px square centred at (270, 180): top-left red, bottom-right white.
  EXPECT_TRUE(Near(f.At(220, 230), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(f.At(320, 230), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(f.At(220, 130), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(f.At(320, 130), Color::White()));
}

}  // namespace
