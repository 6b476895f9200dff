// One draw samples several textures: each quad shows its own, however many textures a batch holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "tests/support/RenderTestScene.h"
#include "tests/render/RenderHarness.h"

namespace {

using namespace render_test;

constexpr int kImages = 19;  // more than two batches' worth of textures

engine::Color ColorOf(int i) { return {float(i % 3) / 2, float(i / 3 % 3) / 2, float(i / 9) / 2, 1}; }

TEST(QuadBatchTest, EveryQuadSamplesItsOwnTexture) {
  TempFolder dir{"batch"};
  RENDER_OPEN_OR_SKIP(h, 216, 384, [&](engine::Scene& scene) {
    scene.Create("Main Camera").AddComponent<engine::Camera>().background = engine::Color::Black();
    engine::GameObject& canvas = scene.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().size = {1080, 1920};
    for (int i = 0; i < kImages; ++i) {
      // A plain image of the i-th colour, drawn white: the colour comes from the texture alone.
      engine::FrameImage img;
      img.width = img.height = 2;
      const engine::Color c = ColorOf(i);
      for (int p = 0; p < 4; ++p)
        img.rgba.insert(img.rgba.end(), {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255});
      const std::string png = dir.str() + "/" + std::to_string(i) + ".png";
      ASSERT_EQ(img.SavePng(png), "");
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->path = png;
      sprite->width = sprite->height = 2;
      const float x = -540 + 1080.0f / kImages * (float(i) + 0.5f);
      UiElement(scene, "Image" + std::to_string(i), canvas, {x, 0}, {40, 400}).AddComponent<engine::Image>().sprite = sprite;
    }
  });
  const engine::FrameImage& frame = h->Frame();
  for (int i = 0; i < kImages; ++i) {
    const int x = int(216.0f / kImages * (float(i) + 0.5f));
    EXPECT_TRUE(Near(frame.At(x, 192), ColorOf(i), 2)) << "image " << i;
  }
}

}  // namespace
