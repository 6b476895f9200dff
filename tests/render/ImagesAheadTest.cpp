// Images decoded ahead on worker threads: each handed over once, by path, as it decodes itself.
#include <gtest/gtest.h>

#include <SDL.h>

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
    SDL_Surface* image = ahead.Take(c.path);
#ifdef __EMSCRIPTEN__
    EXPECT_EQ(image, nullptr) << "no threads: nothing is decoded ahead";
#else
    EXPECT_EQ(image ? image->w : 0, c.width) << c.path;
    EXPECT_EQ(image ? image->h : 0, c.height) << c.path;
#endif
    if (image) SDL_FreeSurface(image);
  }
}

TEST(ImagesAheadTest, TheCacheMakesTheSameTexturesFromImagesDecodedAhead) {
  RENDER_OPEN_OR_SKIP(h, 64, 64, [](engine::Scene&) {});
  const std::string paths[] = {kDir + "UI/Logo.png", kDir + "Textures/101_lic/Background.png", kDir + "UI/None.png"};
  engine::TextureCache plain, taking;
  taking.DecodedBy(std::make_shared<engine::ImagesAhead>(std::vector<std::string>(std::begin(paths), std::end(paths))));
  for (const std::string& p : paths) {
    const engine::GlTexture &a = plain.ForPath(p, 200), &b = taking.ForPath(p, 200);
    EXPECT_EQ(std::tie(a.width, a.height, a.opaque, a.bytes), std::tie(b.width, b.height, b.opaque, b.bytes)) << p;
    EXPECT_EQ(b.id == taking.White().id, a.id == plain.White().id) << p << ": a file that does not read is drawn white";
  }
}

}  // namespace
