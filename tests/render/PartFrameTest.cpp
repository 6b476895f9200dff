// Frames in which only some sprites and UI items change redraw just their rectangles, and look as a whole frame would.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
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
  // The first frame goes straight to the window and leaves no copy: the next, though only a
  // text changed in it, is drawn whole, into the copy that the frames after it draw in part.
  h->Frame();
  engine::GameObject& text = *h->engine->Find("LostText");
  text.GetComponent<engine::Text>()->color.a = 0.9f;
  h->Frame();
  ASSERT_EQ(h->backend->partFrames(), 0);
  engine::GameObject& panel = *h->engine->Find("Panel");
  engine::GameObject& top = *h->engine->Find("Top1:1");
  engine::GameObject& corner = *h->engine->Find("Top0:0");
  const auto sprite = [](engine::GameObject& o) { return o.GetComponent<engine::SpriteRenderer>(); };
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
      {"a panel grows over the whole screen", [&] { panel.GetComponent<engine::RectTransform>()->size = {2200, 3000}; }, false},
      {"the panel shrinks back", [&] { panel.GetComponent<engine::RectTransform>()->size = {500, 200}; }, false},
      {"a top fades", [&] { sprite(top)->color.a = 0.5f; }, true},
      {"a top and a text far from it change", [&] {
         sprite(top)->color.g = 0.3f;
         text.GetComponent<engine::Text>()->color.a = 1;
       }, true},
      {"a top moves over the cube, which hides part of it", [&] { corner.transform.localPosition.y -= 1.6f; }, true},
      {"a top turns and grows", [&] {
         corner.transform.localRotation = engine::EulerDegrees(0, 0, 30);
         corner.transform.localScale = {1.5f, 1.5f, 1};
       }, true},
      {"a top is taken away", [&] { sprite(top)->color.a = 0; }, true},
      {"a top reaches behind the eye", [&] { corner.transform.localPosition.z = -10.5f; }, false},
      {"a top grows over the whole screen", [&] { corner.transform.localPosition = {0, 0, 0}, corner.transform.localScale = {9, 9, 1}; }, false},
      {"the cube turns", [&] { h->engine->Find("Cube")->transform.localRotation = engine::EulerDegrees(10, 40, 0); }, false},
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
  // A frame that moved more than sprites and UI items goes straight to the window and leaves no
  // copy: the next one, though only a text changed in it, is drawn whole.
  h->engine->Find("Cube")->transform.localRotation = engine::EulerDegrees(50, 40, 0);
  h->Frame();
  text.GetComponent<engine::Text>()->color.a = 0.5f;
  const long before = h->backend->partFrames();
  const engine::FrameImage next = h->Frame();
  EXPECT_EQ(h->backend->partFrames(), before);
  engine::synthetic::WindowExposed();
  EXPECT_TRUE(next.rgba == h->Frame().rgba);
}

TEST(PartFrameTest, AChangedUiItemRedrawsItsRectangleAsAWholeFrameWould) { ChangesLookAsWholeFrames(false); }

TEST(PartFrameTest, AKeptBackBufferShowsOnlyTheRectangleAsAWholeFrameWould) { ChangesLookAsWholeFrames(true); }

}  // namespace
