// Images read ahead on worker threads: each handed over once, by path, as it reads itself.
#include <gtest/gtest.h>

#include "platform/sdl/ImagesAhead.h"
#include "platform/sdl/TextureCache.h"
#include "tests/render/RenderHarness.h"

namespace {

using namespace render_test;

const std::string kDir = PILLARS_SOURCE_DIR "/resources/";

TEST(ImagesAheadTest, EachImageIsHandedOverOnceAndWhatWasNotAskedForIsLeftToTheCaller) {
  const std::string logo = kDir + "UI/Logo.png", lock = kDir + "UI/Lock.png", missing = kDir + "UI/None.png";
  engine::ImagesAhead ahead({logo, missing, lock});
  const struct {
    std::string path;
    int width, height;  // 0: nothing handed over
  } cases[] = {{lock, 128, 128}, {logo, 800, 300}, {logo, 0, 0}, {missing, 0, 0}, {kDir + "UI/Star.png", 0, 0}};
  for (const auto& c : cases) {
    engine::ImagePixels image;
    const bool taken = ahead.Take(c.path, image);
#ifdef __EMSCRIPTEN__
    EXPECT_FALSE(taken) << "no threads: nothing is read ahead";
#else
    EXPECT_EQ(taken ? image.width : 0, c.width) << c.path;
    EXPECT_EQ(taken ? image.height : 0, c.height) << c.path;
    EXPECT_EQ(image.pixels.size(), std::size_t(c.width) * c.height * 4) << c.path;
#endif
  }
  engine::ImagePixels own;
  ASSERT_TRUE(engine::ReadImage(logo, own));
  engine::ImagesAhead again({logo});
  engine::ImagePixels theirs;
#ifndef __EMSCRIPTEN__
  ASSERT_TRUE(again.Take(logo, theirs));
  EXPECT_EQ(theirs.pixels, own.pixels) << "the same premultiplied pixels";
#endif
}

TEST(ImagesAheadTest, TheCacheMakesTheSameTexturesFromImagesDecodedAhead) {
  RENDER_OPEN_OR_SKIP(h, 64, 64, [](engine::Scene&) {});
  const std::string paths[] = {kDir + "UI/Logo.png", kDir + "Textures/101_lic/Background.png", kDir + "UI/None.png"};
  engine::TextureCache plain, taking;
  taking.DecodedBy(std::make_shared<engine::ImagesAhead>(std::vector<std::string>(std::begin(paths), std::end(paths))));
  for (const std::string& p : paths) {
    const engine::GlTexture &a = plain.ForPath(p), &b = taking.ForPath(p);
    EXPECT_EQ(std::tie(a.width, a.height, a.opaque, a.bytes), std::tie(b.width, b.height, b.opaque, b.bytes)) << p;
    EXPECT_EQ(b.id == taking.White().id, a.id == plain.White().id) << p << ": a file that does not read is drawn white";
  }
}

}  // namespace
