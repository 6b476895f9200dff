// Idle frames: a frame that shows what is on screen already is neither drawn nor presented.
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

TEST(IdleFrameTest, OnlyFramesThatChangeSomethingArePresented) {
  RENDER_OPEN_OR_SKIP(h, 180, 320, BuildScene);
  const engine::FrameImage first = h->Frame();
  h->backend->captureFrames = false;
  h->backend->drawFrames = true;  // every frame goes to the backend, which decides what to present
  const long base = h->backend->presentedFrames();
  h->engine->RunFrames(5);
  EXPECT_EQ(h->backend->presentedFrames(), base) << "a still scene presents nothing";

  // Any change of what is drawn, of the camera or of the window is presented once.
  engine::GameObject& panel = *h->engine->Find("Panel");
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a colour", [&] { panel.GetComponent<engine::Image>()->color.g = 0.5f; }},
      {"a move", [&] { panel.transform.localPosition.x += 3; }},
      {"the camera", [&] { engine::Camera::Main()->transform().localPosition.z -= 1; }},
      {"an expose", [] { engine::synthetic::WindowExposed(); }},
  };
  for (const auto& c : changes) {
    const long before = h->backend->presentedFrames();
    c.change();
    h->engine->RunFrames(3);
    EXPECT_EQ(h->backend->presentedFrames(), before + 1) << c.what;
  }

  // A captured frame is always drawn, and shows the scene after the skipped frames.
  panel.GetComponent<engine::Image>()->color.g = kPanelColor.g;
  panel.transform.localPosition.x -= 3;
  engine::Camera::Main()->transform().localPosition.z += 1;
  h->engine->RunFrames(3);
  h->backend->captureFrames = true;
  const engine::FrameImage& again = h->Frame();
  EXPECT_EQ(again.rgba, first.rgba);
}

}  // namespace
