// Image textures: kept no larger than they are drawn, loaded before they show, freed when unused.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Resources.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TextureLimits.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiFactory.h"
#include "tests/render/RenderHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace render_test;

const std::string kNumber = PILLARS_SOURCE_DIR "/resources/Sprites/Numbers/5.png";  // 256 x 256

std::size_t Bytes(int side) { return std::size_t(side) * side * 4 * 4 / 3; }

// A resource root whose table of drawn sizes holds `table`.
struct TableRoot {
  explicit TableRoot(const std::string& table) {
    std::ofstream(folder.path() / engine::TextureLimits::kFile) << table;
    engine::Resources::SetRoot(folder.str());
  }
  ~TableRoot() { engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources"); }
  TempFolder folder{"drawn-sizes"};
};

TEST(TextureMemoryTest, LevelsLargerThanTheTableSaysAreDroppedAndUnusedTexturesFreed) {
  RENDER_OPEN_OR_SKIP(h, 64, 64, [](engine::Scene&) {});
  const struct {
    const char* table;
    engine::Vec2 screen;
    int side;
  } cases[] = {
      {"", {1080, 1920}, 256},                                            // not listed: whole
      {"# a comment\n112 120 Sprites/Numbers/5.png\n", {1080, 1920}, 128},  // the first level as large
      {"128 128 Sprites/Numbers/5.png", {1080, 1920}, 128},
      {"129 20 Sprites/Numbers/5.png", {1080, 1920}, 256},               // either side too small keeps more
      {"20 100 Sprites/Numbers/5.png", {1080, 1920}, 128},
      {"20 20 Sprites/Numbers/6.png", {1080, 1920}, 256},                // another file's entry
      {"20 20 Sprites/Numbers/5.png", {1080, 2400}, 32},                 // taller, at the same scale
      {"112 120 Sprites/Numbers/5.png", {1440, 1920}, 128},              // wider, at the same scale
      {"112 120 Sprites/Numbers/5.png", {540, 960}, 64},                 // half the scale
      {"112 120 Sprites/Numbers/5.png", {540, 1170}, 64},
      {"60 60 Sprites/Numbers/5.png", {2160, 3840}, 128},                // twice the scale
  };
  for (const auto& c : cases) {
    TableRoot root(c.table);
    engine::TextureCache fresh;
    fresh.SetScreen(c.screen);
    EXPECT_EQ(fresh.ForPath(kNumber).width, c.side) << c.table << " on " << c.screen.x << "x" << c.screen.y;
  }

  engine::TextureCache cache;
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

// Reduced textures never show softer than their file does: a larger screen, or a showing
// larger than the table says, has them loaded again.
TEST(TextureMemoryTest, ReducedTexturesLoadAgainOnALargerScreenOrWhenOutgrown) {
  TableRoot root("32 32 Sprites/Numbers/5.png\n");
  RENDER_OPEN_OR_SKIP(h, 64, 64, [](engine::Scene&) {});
  engine::TextureCache cache;
  cache.SetScreen({540, 960});
  EXPECT_EQ(cache.ForPath(kNumber).width, 16);
  cache.SetScreen({1080, 1920});
  EXPECT_EQ(cache.ForPath(kNumber).width, 32) << "a larger screen has it loaded again";
  cache.SetScreen({540, 960});
  EXPECT_EQ(cache.ForPath(kNumber).width, 32) << "kept at the largest scale drawn at";
  cache.SetScreen({2160, 3840});
  EXPECT_EQ(cache.ForPath(kNumber).width, 64);
  cache.Outgrown(kNumber);
  EXPECT_EQ(cache.ForPath(kNumber).width, 64) << "kept until the frame's end";
  cache.EndFrame();
  EXPECT_EQ(cache.ForPath(kNumber).width, 256) << "then whole";
  cache.SetScreen({540, 960});
  cache.SetScreen({4320, 7680});
  EXPECT_EQ(cache.ForPath(kNumber).width, 256) << "and whole from then on";
}

TEST(TextureMemoryTest, AnImageShownLargerThanTheTableSaysLoadsAgainWhole) {
  TableRoot root("32 32 Sprites/Numbers/5.png\n");
  RENDER_OPEN_OR_SKIP(drawn, 200, 200, [](engine::Scene& scene) {
    menu_scenes::BuildCamera(scene, engine::Color::White());
    auto& canvas = scene.Create("Canvas");
    canvas.AddComponent<engine::Canvas>().referenceResolution = {200, 200};  // a canvas unit a pixel
    canvas.AddComponent<engine::RectTransform>().size = {200, 200};
    UiFactory::Image(scene, "Large", &canvas, {0, 0}, {60, 60}, engine::Color::White(),
                     engine::Resources::LoadSprite(kNumber));  // the table's root holds no images
  });
  drawn->Frame();  // drawn at 60 pixels from the 32 level
  drawn->Frame();
  EXPECT_EQ(drawn->backend->textureBytes(), Bytes(256));
}

TEST(TextureMemoryTest, PreloadedImagesLoadWhileTheCurtainCoversTheScreen) {
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  RENDER_OPEN_OR_SKIP(h, 90, 160, [](engine::Scene& scene) {
    menu_scenes::BuildCamera(scene, engine::Color::White());
    UiFactory::Curtain(scene);  // black, the whole screen
    scene.Preload({engine::Resources::LoadSprite("Sprites/Numbers/5")});
  });
  const engine::FrameImage& frame = h->Frame();
  EXPECT_TRUE(Near(frame.At(45, 80), engine::Color::Black(), 0));
  // 134 pixels at 1080 x 1920 are 11 here.
  EXPECT_EQ(h->backend->textureBytes(), Bytes(16) + Bytes(16)) << "the number at the size the table says, and the curtain";
}

// Images that show only later (clear, or on inactive objects) load under a scene's first
// frame, even as its curtain starts to lift; once it has lifted nothing more loads ahead.
TEST(TextureMemoryTest, ImagesTheSceneCarriesLoadUnderItsCurtain) {
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  const auto build = [](float curtain) {
    return [curtain](engine::Scene& scene) {
      menu_scenes::BuildCamera(scene, engine::Color::White());
      auto& canvas = scene.Create("Canvas");
      canvas.AddComponent<engine::Canvas>().referenceResolution = {90, 160};
      canvas.AddComponent<engine::RectTransform>().size = {90, 160};
      UiFactory::Image(scene, "Clear", &canvas, {0, 0}, {10, 10}, engine::Color::Clear(),
                       engine::Resources::LoadSprite("Sprites/Numbers/5"));
      UiFactory::Image(scene, "Later", &canvas, {0, 0}, {10, 10}, engine::Color::White(),
                       engine::Resources::LoadSprite("Sprites/Numbers/6"))
          .gameObject()
          .SetActive(false);
      UiFactory::Curtain(scene).color.a = curtain;
    };
  };
  for (const float curtain : {1.0f, 0.97f}) {
    RENDER_OPEN_OR_SKIP(h, 90, 160, build(curtain));
    h->Frame();
    EXPECT_EQ(h->backend->textureBytes(), 3 * Bytes(16)) << curtain;
  }
  RENDER_OPEN_OR_SKIP(lifted, 90, 160, build(0.5f));
  lifted->Frame();
  EXPECT_EQ(lifted->backend->textureBytes(), Bytes(16)) << "half the picture shows: loaded when they show";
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
