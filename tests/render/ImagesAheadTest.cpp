// Images read ahead on worker threads: each handed over once, by path, as it reads itself, made
// for the screen that asked.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "platform/Resources.h"
#include "platform/sdl/ImagesAhead.h"
#include "platform/sdl/TextureCache.h"
#include "tests/render/RenderHarness.h"

namespace {

using namespace render_test;

const std::string kDir = PILLARS_SOURCE_DIR "/resources/";

TEST(ImagesAheadTest, EachImageIsHandedOverOnceAndWhatWasNotAskedForIsLeftToTheCaller) {
  const std::string logo = kDir + "UI/Logo.png", lock = kDir + "UI/Lock.png", missing = kDir + "UI/None.png";
  // Logo is listed at 64 x 64: its levels start at 200 x 75, the first that an odd side stops.
  engine::TextureLimits limits;
  limits.Parse("64 64 UI/Logo.png\n");
  const engine::TextureLimits::Size small{64, 64}, unknown{};
  engine::ImagesAhead ahead({logo, missing, lock}, limits);
  const struct {
    std::string path;
    engine::TextureLimits::Size need;
    int width, height;  // 0: nothing handed over
  } cases[] = {{lock, unknown, 128, 128}, {logo, small, 200, 75}, {logo, small, 0, 0}, {missing, unknown, 0, 0},
               {kDir + "UI/Star.png", unknown, 0, 0}};
  for (const auto& c : cases) {
    engine::ImageLevels image;
    const bool taken = ahead.Take(c.path, c.need, image);
#ifdef __EMSCRIPTEN__
    EXPECT_FALSE(taken) << "no threads: nothing is read ahead";
#else
    ASSERT_EQ(taken, c.width > 0) << c.path;
    if (!taken) continue;
    EXPECT_EQ(std::tie(image.levels.front().width, image.levels.front().height), std::tie(c.width, c.height)) << c.path;
    EXPECT_EQ(std::tie(image.levels.back().width, image.levels.back().height), std::make_tuple(1, 1)) << c.path;
#endif
  }
  engine::ImagePixels own;
  ASSERT_TRUE(engine::ReadImage(logo, own));
  engine::ImagesAhead again({logo, lock}, limits);
  engine::ImageLevels theirs;
#ifndef __EMSCRIPTEN__
  ASSERT_TRUE(again.Take(lock, unknown, theirs));
  EXPECT_FALSE(again.Take(logo, unknown, theirs)) << "made smaller than a caller that wants it whole";
  engine::ImagesAhead whole({logo}, engine::TextureLimits{});
  ASSERT_TRUE(whole.Take(logo, unknown, theirs));
  EXPECT_EQ(theirs.levels.front().pixels, own.pixels) << "the same premultiplied pixels";
#endif
}

TEST(ImagesAheadTest, TheCacheMakesTheSameTexturesFromImagesReadAhead) {
  RENDER_OPEN_OR_SKIP(h, 64, 64, [](engine::Scene&) {});
  const std::vector<std::string> paths = {kDir + "UI/Logo.png", kDir + "Textures/101_lic/Background.png",
                                          kDir + "UI/None.png"};
  // Read ahead for the cache's own screen, and for a smaller one (whose levels it cannot use),
  // by the shipped table of drawn sizes.
  const std::string root = engine::Resources::Root();
  engine::Resources::SetRoot(kDir);
  engine::TextureLimits same, smaller;
  same.Follow();
  smaller.Follow();
  smaller.SetScreen({270, 480});
  for (const engine::TextureLimits* limits : {&same, &smaller}) {
    engine::TextureCache plain, taking;
    taking.DecodedBy(std::make_shared<engine::ImagesAhead>(paths, *limits));
    // Time for the workers to begin: a path none has begun is read by its taker, for its screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const std::string& p : paths) {
      const engine::GlTexture &a = plain.ForPath(p), &b = taking.ForPath(p);
      EXPECT_EQ(std::tie(a.width, a.height, a.opaque, a.reduced, a.bytes),
                std::tie(b.width, b.height, b.opaque, b.reduced, b.bytes))
          << p;
      EXPECT_EQ(b.id == taking.White().id, a.id == plain.White().id) << p << ": a file that does not read is drawn white";
    }
  }
  engine::Resources::SetRoot(root);
}

}  // namespace
