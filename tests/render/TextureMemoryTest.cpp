// Image textures: kept no larger than they are drawn, loaded before they show, freed when unused.
#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/sdl/TextureCache.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiFactory.h"
#include "tests/render/RenderHarness.h"

namespace {

using namespace render_test;

const std::string kNumber = PILLARS_SOURCE_DIR "/resources/Sprites/Numbers/5.png";  // 256 x 256

std::size_t Bytes(int side) { return std::size_t(side) * side * 4 * 4 / 3; }

TEST(TextureMemoryTest, LevelsLargerThanDrawnAreDroppedAndUnusedTexturesFreed) {
  RENDER_OPEN_OR_SKIP(h, 64, 64, [](engine::Scene&) {});
  engine::TextureCache cache;
  const struct {
    int largestDrawn, side;
  } cases[] = {{0, 256}, {112, 128}, {128, 128}, {129, 256}, {20, 32}};
  for (const auto& c : cases) {
    engine::TextureCache fresh;
    EXPECT_EQ(fresh.ForPath(kNumber, c.largestDrawn).width, c.side) << c.largestDrawn;
  }

  const std::string other = PILLARS_SOURCE_DIR "/resources/Sprites/Numbers/6.png";
  cache.ForPath(kNumber);
  cache.ForPath(other);
  for (long f = 0; f <= engine::TextureCache::kKeepFrames + 30; ++f) {
    cache.ForPath(kNumber);  // drawn every frame
    cache.EndFrame();
  }
  EXPECT_EQ(cache.bytes(), Bytes(256)) << "the unused texture is freed, the used one kept";
  EXPECT_NE(cache.ForPath(other).id, 0u) << "and loads again when it shows";
}

TEST(TextureMemoryTest, PreloadedImagesLoadWhileTheCurtainCoversTheScreen) {
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  RENDER_OPEN_OR_SKIP(h, 90, 160, [](engine::Scene& scene) {
    menu_scenes::BuildCamera(scene, engine::Color::White());
    UiFactory::Curtain(scene);  // black, the whole screen
    scene.Preload({engine::Resources::LoadSprite("Sprites/Numbers/5")}, 112);
  });
  const engine::FrameImage& frame = h->Frame();
  EXPECT_TRUE(Near(frame.At(45, 80), engine::Color::Black(), 0));
  EXPECT_EQ(h->backend->textureBytes(), Bytes(128) + Bytes(16)) << "the number at the size drawn, and the curtain";
}

// The estimate of what the screen needs: an image's mip chain from the first level at least as
// large as it shows, at its largest showing; a tiled image counts one tile.
TEST(TextureMemoryTest, TheSizeDrawnCountsTheLevelsThatShow) {
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  RENDER_OPEN_OR_SKIP(h, 200, 200, [](engine::Scene& scene) {
    menu_scenes::BuildCamera(scene, engine::Color::White());
    auto& canvas = scene.Create("Canvas");
    canvas.AddComponent<engine::Canvas>().referenceResolution = {200, 200};  // a canvas unit a pixel
    canvas.AddComponent<engine::RectTransform>().size = {200, 200};
    UiFactory::Image(scene, "Small", &canvas, {-50, 0}, {30, 30}, engine::Color::White(),
                     engine::Resources::LoadSprite("Sprites/Numbers/5"));
    UiFactory::Image(scene, "Large", &canvas, {50, 0}, {60, 60}, engine::Color::White(),
                     engine::Resources::LoadSprite("Sprites/Numbers/6"));
  });
  h->backend->noteDrawnSizes();
  h->Frame();
  auto chain = [](int side) {
    std::size_t b = 0;
    for (; side >= 1; side /= 2) b += std::size_t(side) * side * 4;
    return b;
  };
  EXPECT_EQ(h->backend->drawnTextureBytes(), chain(32) + chain(64)) << "30 px from the 32 level, 60 px from the 64";
  h->engine->Find("Small")->GetComponent<engine::RectTransform>()->size = {10, 10};
  h->Frame();
  EXPECT_EQ(h->backend->drawnTextureBytes(), chain(32) + chain(64)) << "the largest showing counts";
}

}  // namespace
