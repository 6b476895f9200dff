// Real frames of the puzzle scene, offscreen: the nine tops where the camera puts them, the
// numbers on them, and the lost panel after a loss.
#include <gtest/gtest.h>

#include <string>

#include "data/LevelStart.h"
#include "data/GlobalGameData.h"
#include "platform/Camera.h"
#include "scenes/PuzzleScene.h"
#include "tests/render/RenderHarness.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using namespace render_test;

// Brightness of a pixel, 0..255.
int Luma(engine::FrameImage::Pixel p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

// The puzzle scene on normal level 2 in a 540 x 960 window, its data in a fresh folder.
class PuzzleRender : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    ASSERT_EQ(StartLevel(GlobalGameData::TypeOfGame::NORMAL, 2), "");
  }

  Vec2 ScreenOf(const std::string& name) {
    return engine::Camera::Main()->WorldToScreenPoint(engine::Find(name)->transform.position(), h_->Screen());
  }
  // Runs frames until the intro has opened the tops and faded the board in.
  void OpenScene() {
    std::string skip;
    h_ = render_test::Open(540, 960, &BuildPuzzleScene, skip);
    if (!h_) GTEST_SKIP() << "no GL context: " << skip;
    h_->engine->useInjectedInput = true;
    for (int i = 0; i < 260; ++i) h_->engine->Frame();
  }
  std::unique_ptr<Harness> h_;
};

TEST_F(PuzzleRender, NineTopsWithTheirNumbersWhereTheCameraPutsThem) {
  OpenScene();
  if (!h_) return;
  const engine::FrameImage& f = h_->Frame();
  for (const char* tag : {"0:0", "0:1", "0:2", "1:0", "1:1", "1:2", "2:0", "2:1", "2:2"}) {
    const Vec2 centre = ScreenOf(std::string("TopFrame") + tag);
    const Vec2 corner = engine::Camera::Main()->WorldToScreenPoint(
        engine::Find(std::string("TopFrame") + tag)->transform.position() + Vec3(0.6f, 0.6f, 0), h_->Screen());
    // The top's texture, a warm bronze, between the number and the frame.
    const auto texture = f.At(int(corner.x), int(corner.y));
    EXPECT_GT(texture.r, texture.b + 15) << tag;
    EXPECT_GT(Luma(texture), 25) << tag;
    // The white height number around the centre.
    int white = 0;
    const int r = int(std::abs(corner.x - centre.x) * 0.5f);
    for (int y = int(centre.y) - r; y <= int(centre.y) + r; ++y)
      for (int x = int(centre.x) - r; x <= int(centre.x) + r; ++x) white += Luma(f.At(x, y)) > 215;
    EXPECT_GT(white, r * 2) << tag << ": no number drawn on the top";
  }
}

TEST_F(PuzzleRender, TheLostPanelShowsItsMessageAfterAFall) {
  GlobalGameData::columns[0] = -19;  // cell "2:0": one tap takes it to -20
  OpenScene();
  if (!h_) return;
  const Vec2 p = ScreenOf("TopFrame2:0");
  auto& in = h_->engine->injectedInput();
  in.pointer = p;
  in.buttonDown = in.buttonHeld = true;
  h_->engine->Frame();
  in.buttonHeld = false;
  in.buttonUp = true;
  h_->engine->Frame();
  for (int i = 0; i < 90; ++i) h_->engine->Frame();
  const engine::FrameImage& f = h_->Frame();

  engine::GameObject* detail = engine::Find("GameLostDetail");
  ASSERT_NE(detail, nullptr);
  const PixelRect text = ScreenRectOf(*detail, h_->Screen());
  int light = 0, dark = 0;
  for (int y = text.y0; y < text.y1; ++y)
    for (int x = text.x0; x < text.x1; ++x) {
      const int l = Luma(f.At(x, y));
      light += l > 170;
      dark += l < 60;
    }
  // Grey glyphs on the dark highlight: both plenty of ink and plenty of backing.
  EXPECT_GT(light, text.width() * text.height() / 40) << "the message is not drawn";
  EXPECT_GT(dark, text.width() * text.height() / 4) << "the panel's highlight is not behind it";
}

}  // namespace
