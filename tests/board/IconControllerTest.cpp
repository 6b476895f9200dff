// Puzzle-scene icons: menu page, restart, camera toggle, back key, next level; icon press events.
#include <gtest/gtest.h>

#include <memory>

#include "board/IconController.h"
#include "board/IconEventHandler.h"
#include "data/GlobalGameData.h"
#include "menus/SceneChanger.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Timeline.h"

namespace {

using Level = LevelSceneControllerRecords::Level;
// Works the puzzle scene's icons by calling their handlers or injecting input, then steps the
// engine to see which scene comes up and what the global game data holds. A handler changes the
// data at once, while the scene changes only after the curtain has faded. That takes this many
// frames: after one fewer the old scene is still there. Because each load rebuilds the scene,
// components are looked up again after it.
constexpr int FADE_FRAMES = 33;

// At 0.2 seconds the click ends within the ten frames that the camera test waits, while the camera
// move of one second is still playing. That lets the test tell a second click from the first.
engine::AudioClipPtr Clip() {
  auto c = std::make_shared<engine::AudioClip>();
  c->length = 0.2;
  return c;
}

// Scenes 0..2 with a scene changer; scene 2 also has the icons, their buttons and two camera moves.
class IconControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Level, page and lists are static and would carry over from the test before. The player
    // record is made new afterwards, since the camera test switches its sound off through it.
    GlobalGameData::ResetForTests();
    GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
    for (int index = 0; index < 3; ++index) {
      engine.RegisterScene(index, [index](engine::Scene& s) {
        // Each scene gets its own changer, because the tests leave one scene for another and the
        // fade needs a curtain and a click source in the scene it starts from.
        auto& changer = s.Create("SceneChanger").AddComponent<SceneChanger>();
        changer.FadeImage = &s.Create("Curtain").AddComponent<engine::Image>();
        changer.FadeImage->color = engine::Color::Clear();
        changer.ButtonClickSoundEffect = &s.Create("Click").AddComponent<engine::AudioSource>();
        if (index != 2) return;
        // The buttons start unusable so that the subscribe test can see them change.
        for (const char* name : {"MenuButton", "CameraButton", "UndoButton", "RestartButton"})
          s.Create(name).AddComponent<engine::Button>().interactable = false;
        engine::GameObject& cam = s.Create("Main Camera");
        cam.AddComponent<engine::Camera>();
        auto& icons = s.Create("CanvasController").AddComponent<IconController>();
        // Goes over the addresses of the two fields, so one loop body can create both moves and
        // store them. Both drive the same camera and last one second.
        for (engine::Timeline** move : {&icons.toTopView, &icons.toSideView}) {
          *move = &s.Create("Move").AddComponent<engine::Timeline>();
          (*move)->target = &cam;
          (*move)->keys = {{0, {0, 0, -10}, {1, 0, 0, 0}}, {1.0, {0, -8, -6}, {1, 0, 0, 0}}};
        }
        icons.commonAudioSource = &s.Create("Common").AddComponent<engine::AudioSource>();
        icons.commonAudioSource->clip = Clip();
      });
    }
    engine.LoadScene(2);
    engine.Frame();
  }
  // Searches on each call, because a pointer kept across LoadScene would refer to a component of
  // the old scene.
  static IconController& Icons() { return *engine::Find("CanvasController")->GetComponent<IconController>(); }

  engine::Engine engine;
};

TEST_F(IconControllerTest, MenuOpensThePageOfTheLevel) {
  struct Case {
    std::int16_t level;
    std::uint8_t page;
  };
  // A page holds fifteen levels. The cases sit on both sides of each border: 15 is the last level
  // of page 1, 16 the first of page 2 and 31 the first of page 3.
  for (Case c : {Case{1, 1}, Case{15, 1}, Case{16, 2}, Case{30, 2}, Case{31, 3}}) {
    GlobalGameData::Level = c.level;
    engine.LoadScene(2);
    engine.Frame();
    Icons().OnMenuIconClicked();
    // The page is already set before the fade begins, so the menu scene can rely on it when it
    // loads.
    EXPECT_EQ(GlobalGameData::Page, c.page) << c.level;
    engine.RunFrames(FADE_FRAMES);
    EXPECT_EQ(engine.scene().index(), 1) << c.level;
  }
}

TEST_F(IconControllerTest, BackKeyLeavesAtOnceAndRestartReloads) {
  GlobalGameData::Level = 16;
  engine.injectedInput().escapeDown = true;  // the icons are not usable yet
  engine.Frame();
  EXPECT_EQ(GlobalGameData::Page, 2);
  // The frame that read the key only started the fade and is not part of the count. The 33 frames
  // follow it: 32 here with the old scene still shown, and one more that switches.
  engine.RunFrames(FADE_FRAMES - 1);
  EXPECT_EQ(engine.scene().index(), 2);
  engine.Frame();
  EXPECT_EQ(engine.scene().index(), 1);

  // Restart loads the puzzle scene afresh: an object of the old scene is gone afterwards.
  engine.LoadScene(2);
  engine.Frame();
  // Scene 2 is both start and goal of a restart, so its index proves nothing. The scene callback
  // does not create this marker, so it disappears only if the scene was really rebuilt.
  engine.scene().Create("OldSceneMarker");
  Icons().OnRestartIconClicked();
  engine.RunFrames(FADE_FRAMES - 1);
  EXPECT_NE(engine::Find("OldSceneMarker"), nullptr);  // still fading
  engine.Frame();
  EXPECT_EQ(engine.scene().index(), 2);
  EXPECT_EQ(engine::Find("OldSceneMarker"), nullptr);
  EXPECT_EQ(GlobalGameData::Level, 16);
}

TEST_F(IconControllerTest, SubscribeMakesTheFourButtonsUsable) {
  Icons().SubscribeToIconClicks();
  for (const char* name : {"MenuButton", "CameraButton", "UndoButton", "RestartButton"})
    EXPECT_TRUE(engine::Find(name)->GetComponent<engine::Button>()->interactable) << name;
}

TEST_F(IconControllerTest, CameraTogglesIgnoringTapsDuringAMove) {
  IconController& icons = Icons();
  // The scene starts in the top view, so the first tap plays the move to the side. The flag flips
  // when the move starts, not when it ends.
  icons.OnIconCameraClicked();
  EXPECT_TRUE(icons.toSideView->isPlaying());
  EXPECT_FALSE(icons.isTopView);
  engine.RunFrames(10);  // the click is over, the move still plays
  ASSERT_FALSE(icons.commonAudioSource->isPlaying());
  icons.OnIconCameraClicked();
  EXPECT_TRUE(icons.commonAudioSource->isPlaying());  // it only clicks
  EXPECT_FALSE(icons.isTopView);
  EXPECT_FALSE(icons.toTopView->isPlaying());
  // Longer than the one-second move, so the next tap is accepted again.
  engine.RunSeconds(1.5);
  ASSERT_FALSE(icons.toSideView->isPlaying());
  // With the sound off a tap makes no click, but the camera must still move.
  GlobalGameData::PlayerStatus->isSoundOn = false;
  icons.OnIconCameraClicked();
  EXPECT_FALSE(icons.commonAudioSource->isPlaying());
  EXPECT_TRUE(icons.toTopView->isPlaying());
  EXPECT_TRUE(icons.isTopView);
}

TEST_F(IconControllerTest, NextLevelChoosesTheFollowingLevelOfTheMode) {
  // Makes three levels whose values differ by level and by mode, so a wrong pick shows. For level
  // 2 the columns are 2 with base 0 and 102 with base 100. Base 0 also leaves the map numbers
  // empty, as the normal mode is expected to pass them on.
  auto catalogue = [](std::int32_t base) {
    auto levels = std::make_shared<GlobalGameData::Levels>();
    for (std::uint8_t n = 1; n <= 3; ++n) {
      Level l;
      l.levelNumber = n;
      l.columns = std::vector<std::int32_t>(9, base + n);
      l.sequence = {45 * n};
      l.loseStarAt = {n, std::uint8_t(n + 1), std::uint8_t(n + 2)};
      l.mapNumbers = base ? std::vector<std::int8_t>(9, std::int8_t(n)) : std::vector<std::int8_t>{};
      levels->levels.push_back(l);
    }
    return levels;
  };
  GlobalGameData::NormalLevelList = catalogue(0);
  GlobalGameData::FreestyleLevelList = catalogue(100);
  for (auto mode : {GlobalGameData::TypeOfGame::NORMAL, GlobalGameData::TypeOfGame::FREESTYLE}) {
    GlobalGameData::GameType = mode;
    GlobalGameData::Level = 1;
    engine.LoadScene(2);
    engine.Frame();
    Icons().OnNextLevelClicked();
    // Levels are stored from index 0 but numbered from 1, so the level after level 1 is found at
    // index 1.
    const Level& want = (mode == GlobalGameData::TypeOfGame::FREESTYLE ? GlobalGameData::FreestyleLevelList
                                                                       : GlobalGameData::NormalLevelList)->levels[1];
    EXPECT_EQ(GlobalGameData::Level, 2);
    EXPECT_EQ(GlobalGameData::columns, want.columns);
    EXPECT_EQ(GlobalGameData::sequence, want.sequence);
    EXPECT_EQ(GlobalGameData::loseStar, want.loseStarAt);
    EXPECT_EQ(GlobalGameData::MapNumbers, want.mapNumbers);
    // Lets the fade finish, so that it does not run on into the next mode's LoadScene.
    engine.RunFrames(FADE_FRAMES);
    EXPECT_EQ(engine.scene().index(), 2);
  }
  // The last level has no next one: an error, not a crash.
  GlobalGameData::Level = 3;
  engine.Frame();
  EXPECT_THROW(Icons().OnNextLevelClicked(), std::runtime_error);
}

TEST(IconEventHandler, RaisesOnAPressOverItsCollider) {
  engine::Engine engine;
  engine.RegisterScene(0, [](engine::Scene& s) {
    engine::GameObject& cam = s.Create("Main Camera");
    cam.transform.localPosition = {0, 0, -10};
    cam.AddComponent<engine::Camera>();
    engine::GameObject& icon = s.Create("Icon");
    icon.AddComponent<engine::BoxCollider>();
    icon.AddComponent<IconEventHandler>();
  });
  engine.LoadScene(0);
  int clicks = 0;
  auto* handler = engine::Find("Icon")->GetComponent<IconEventHandler>();
  // The icon stands at the world's origin; its projection gives the screen point where a press
  // meets the collider.
  const engine::Vec2 centre = engine::Camera::Main()->WorldToScreenPoint({0, 0, 0}, engine.ScreenSize());
  auto& in = engine.injectedInput();
  in.pointer = centre;
  in.buttonDown = in.buttonHeld = true;
  engine.Frame();  // nobody listens: the press is dropped, not kept for a later listener
  handler->OnIconClicked.Add(engine::Delegate<>::Action(&clicks, [&clicks] { ++clicks; }));
  // The button is still held over the icon in this frame. Holding alone must not raise the event,
  // even though a listener is now present.
  in.buttonDown = false;
  engine.Frame();
  EXPECT_EQ(clicks, 0);
  in.buttonDown = true;
  engine.Frame();
  EXPECT_EQ(clicks, 1);
  // Nothing resets buttonDown by hand before this frame. The count stays at 1 because an injected
  // press lasts for a single frame.
  engine.Frame();  // held, not pressed again
  EXPECT_EQ(clicks, 1);
  // Moves the pointer to the edge of the screen, away from the collider, so the new press must
  // miss and the count must stay as it was.
  in.pointer = {1, 1};
  in.buttonDown = true;
  engine.Frame();  // a press elsewhere
  EXPECT_EQ(clicks, 1);
}

}  // namespace
