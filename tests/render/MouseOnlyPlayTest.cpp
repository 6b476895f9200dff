// A new player's path through the real window with the mouse alone: SDL mouse events at the
// places the frames show, from the main menu to a won level, the next level and back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GlobalGameData.h"
#include "platform/Camera.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "platform/sdl/SyntheticEvents.h"
#include "puzzle/HeightContorller.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"
#include "tests/render/RenderHarness.h"

namespace {

using engine::Vec2;
using namespace render_test;

class MouseOnlyPlay : public GameSceneTest {
 protected:
  engine::Engine& Game() { return *h_->engine; }
  // One frame: drawn, read and its mean brightness kept when `drawEvery_` is set, else undrawn
  // (the long walk reads no pixels).
  void Next() {
    if (!drawEvery_) return h_->Step();
    const engine::FrameImage& f = h_->Frame();
    long sum = 0, n = 0;
    for (int y = 0; y < f.height; y += 4)
      for (int x = 0; x < f.width; x += 4, ++n) {
        const auto p = f.At(x, y);
        sum += (p.r * 3 + p.g * 6 + p.b) / 10;
      }
    brightness_.push_back(double(sum) / double(n));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Next();
  }
  bool RunUntil(const std::function<bool()>& done, int limit) { return ::RunUntil(done, limit, [this] { Next(); }); }
  bool InScene(int index, int limit = 90) {
    return RunUntil([&] { return Game().scene().index() == index; }, limit);
  }

  // A left click at a screen pixel (origin bottom-left): the motion and the press in one
  // frame, the release in the next, as SDL delivers them from a real mouse.
  void ClickAt(Vec2 pixel) {
    const int x = int(pixel.x), y = int(h_->Screen().y - pixel.y);
    engine::synthetic::MouseMove(x, y);
    engine::synthetic::MouseButton(true, x, y);
    Next();
    engine::synthetic::MouseButton(false, x, y);
    Next();
  }
  void ClickButton(const std::string& name) {
    engine::GameObject* obj = engine::Find(name);
    ASSERT_NE(obj, nullptr) << name;
    Vec2 corners[4];
    obj->GetComponent<engine::RectTransform>()->WorldCorners(corners);
    const Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    ClickAt(engine::CanvasToScreen(*engine::CanvasOf(*obj), centre, h_->Screen()));
  }
  void ClickTop(const std::string& tag) {
    engine::GameObject* top = engine::Find("TopFrame" + tag);
    ASSERT_NE(top, nullptr) << tag;
    ClickAt(engine::Camera::Main()->WorldToScreenPoint(top->transform.position(), h_->Screen()));
  }

  std::unique_ptr<Harness> h_;
  bool drawEvery_ = false;
  std::vector<double> brightness_;  // of each drawn frame, 0..255
};

TEST_F(MouseOnlyPlay, MenuToAWonLevelTheNextLevelAndBack) {
  std::string skip;
  h_ = render_test::Open(540, 960, &BuildMenuScene, skip);
  if (!h_) GTEST_SKIP() << "no GL context: " << skip;
  RegisterScenes(Game());
  Frames(34);  // the menu has faded in

  ClickButton("GameMode1");
  ASSERT_TRUE(InScene(1));
  Frames(40);
  ClickButton("Button0:0");
  ASSERT_TRUE(InScene(2));
  EXPECT_EQ(GlobalGameData::Level, 1);

  // Level one's tutorial: seven OK presses, then the one winning tap on 2:2.
  Frames(120);
  for (int i = 0; i < 7; ++i) {
    ClickButton("OkButton");
    Frames(2);
  }
  Frames(90);
  ClickTop("2:2");
  auto& board = engine::ComponentOn<HeightContorller>("MainController");
  EXPECT_EQ(board.columnHeights().at("2:2"), 0);
  ASSERT_TRUE(RunUntil([] { return engine::Find("NextLevelButton") != nullptr; }, 600));
  Frames(300);  // the outro has finished
  EXPECT_EQ(GlobalGameData::NormalPlayerDataList->playerData.at(0).moves, 1);

  ClickButton("NextLevelButton");
  ASSERT_TRUE(RunUntil([] { return GlobalGameData::Level == 2 && engine::Find("MenuButton"); }, 200));
  Frames(150);  // level two's intro has shown the icons
  ClickButton("MenuButton");
  ASSERT_TRUE(InScene(1));
  EXPECT_EQ(GlobalGameData::Page, 1);
}

// A short walk with every frame drawn and read: the curtain lifts off the menu, falls after the
// click on the normal mode and lifts off the level selection, a step on each frame.
TEST_F(MouseOnlyPlay, EveryFrameOfAShortWalkIsDrawnAndTheCurtainMovesOnEach) {
  std::string skip;
  h_ = render_test::Open(270, 480, &BuildMenuScene, skip);
  if (!h_) GTEST_SKIP() << "no GL context: " << skip;
  RegisterScenes(Game());
  drawEvery_ = true;
  Frames(34);
  const std::vector<double> menuLifts(brightness_.begin(), brightness_.end());
  brightness_.clear();
  ClickButton("GameMode1");
  ASSERT_TRUE(InScene(1));
  const std::vector<double> falls = brightness_;
  brightness_.clear();
  Frames(34);
  const std::vector<double> selectionLifts = brightness_;

  for (const auto* lift : {&menuLifts, &selectionLifts}) {
    ASSERT_EQ(lift->size(), 34u);
    for (std::size_t i = 1; i < lift->size(); ++i) EXPECT_GE((*lift)[i] + 0.5, (*lift)[i - 1]) << "frame " << i;
    EXPECT_LT(lift->front(), 8) << "the scene opens under a black curtain";
    EXPECT_GT(lift->back(), lift->front() + 15) << "the curtain has lifted";
  }
  ASSERT_GE(falls.size(), 33u);  // 33 steps of the curtain, then the load
  for (std::size_t i = 1; i < falls.size(); ++i) EXPECT_LE(falls[i], falls[i - 1] + 0.5) << "frame " << i;
  EXPECT_LT(falls.back(), 8) << "the curtain is down before the load";
  EXPECT_GT(falls.front(), falls.back() + 15);
}

}  // namespace
