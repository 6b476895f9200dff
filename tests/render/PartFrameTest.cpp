// Frames in which only some UI items change redraw just their rectangle, and look as a whole frame would.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UI.h"
#include "platform/sdl/SyntheticEvents.h"
#include "tests/support/RenderTestScene.h"
#include "tests/render/RenderHarness.h"

namespace {

using namespace render_test;

// With `keptBack`, a back buffer that keeps its frame shows only the rectangle.
void ChangesLookAsWholeFrames(bool keptBack) {
  RENDER_OPEN_OR_SKIP(h, 180, 320, [](engine::Scene& s) {
    BuildScene(s);
    // A black curtain over the whole screen, clear at first.
    auto& curtain = UiElement(s, "Curtain", *s.Find("Canvas"), {0, 0}, {4000, 4000}).AddComponent<engine::Image>();
    curtain.color = {0, 0, 0, 0};
  });
  if (h->backend->samples() != 0) GTEST_SKIP() << "a multisampled drawable is always drawn whole";
  if (keptBack && !h->backend->TryKeepingBackBuffer()) GTEST_SKIP() << "this back buffer does not keep its frame";
  h->Frame();
  engine::GameObject& text = *h->engine->Find("LostText");
  engine::GameObject& panel = *h->engine->Find("Panel");
  auto& curtain = *h->engine->Find("Curtain")->GetComponent<engine::Image>();
  const struct {
    const char* what;
    std::function<void()> change;
    bool part;
  } changes[] = {
      {"a text fades", [&] { text.GetComponent<engine::Text>()->color.a = 0.4f; }, true},
      {"a text moves", [&] { text.transform.localPosition.y -= 300; }, true},
      {"a panel recolours", [&] { panel.GetComponent<engine::Image>()->color.r = 0.9f; }, true},
      {"a curtain darkens everything", [&] { curtain.color.a = 0.3f; }, true},
      {"the curtain darkens more as a text fades", [&] {
         curtain.color.a = 0.6f;
         text.GetComponent<engine::Text>()->color.a = 0.8f;
       }, true},
      {"the curtain lifts", [&] { curtain.color.a = 0; }, true},
      {"a panel grows past a quarter of the screen", [&] { panel.GetComponent<engine::RectTransform>()->size = {1000, 1000}; }, false},
      {"the camera moves", [] { engine::Camera::Main()->transform().localPosition.x += 0.5f; }, false},
  };
  for (const auto& c : changes) {
    c.change();
    const long before = h->backend->partFrames();
    const engine::FrameImage part = h->Frame();
    EXPECT_EQ(h->backend->partFrames(), before + (c.part ? 1 : 0)) << c.what;
    engine::synthetic::WindowExposed();  // the next frame is drawn whole
    const engine::FrameImage& whole = h->Frame();
    EXPECT_TRUE(part.rgba == whole.rgba) << c.what;
  }
}

TEST(PartFrameTest, AChangedUiItemRedrawsItsRectangleAsAWholeFrameWould) { ChangesLookAsWholeFrames(false); }

TEST(PartFrameTest, AKeptBackBufferShowsOnlyTheRectangleAsAWholeFrameWould) { ChangesLookAsWholeFrames(true); }

}  // namespace
