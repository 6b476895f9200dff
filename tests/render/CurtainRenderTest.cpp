// A black curtain over the scene darkens what lies under it, and only that.
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/UI.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiFactory.h"
#include "tests/render/RenderHarness.h"

namespace {

using namespace render_test;

// Renders a black curtain over a white camera background and compares the centre and a corner
// pixel with the expected blend. One scene serves all cases: each changes the curtain in place,
// then draws a new frame.
TEST(CurtainRenderTest, DarkensTheWholeScreenOrOnlyWhatItCovers) {
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  engine::Image* curtain = nullptr;
  RENDER_OPEN_OR_SKIP(h, 90, 160, [&](engine::Scene& scene) {
    menu_scenes::BuildCamera(scene, engine::Color::White());
    curtain = &UiFactory::Curtain(scene);
  });
  // Black at alpha a over white leaves 1 - a, so 0.5 gives mid grey. The last case covers the
  // centre alone, and its white corner shows that nothing outside the curtain darkens.
  const struct {
    float alpha;
    bool wholeScreen;
    engine::Color centre, corner;
  } cases[] = {
      {1, true, engine::Color::Black(), engine::Color::Black()},
      {0.5f, true, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}},
      {0, true, engine::Color::White(), engine::Color::White()},
      {1, false, engine::Color::Black(), engine::Color::White()},
  };
  for (const auto& c : cases) {
    curtain->color.a = c.alpha;
    auto* rect = curtain->gameObject().GetComponent<engine::RectTransform>();
    // Set in every pass, so no case inherits the previous one's layout.
    rect->stretch = c.wholeScreen;
    rect->size = {200, 200};  // canvas units, when not stretched: the middle of the screen
    const engine::FrameImage& frame = h->Frame();
    EXPECT_TRUE(Near(frame.At(45, 80), c.centre, 2)) << c.alpha << (c.wholeScreen ? " whole" : " part");
    EXPECT_TRUE(Near(frame.At(2, 2), c.corner, 2)) << c.alpha << (c.wholeScreen ? " whole" : " part");
  }
}

}  // namespace
