// Whole-scene runs of the four tutorial scripts on the shipped levels: OK presses and taps through
// the pointer, one open cell at a time, to the win and the end of the outro.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "platform/Camera.h"
#include "platform/DrawList.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "puzzle/TopEventHandler.h"
#include "scenario/PuzzleHarness.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using Mode = PuzzleHarness::Mode;

class TutorialScriptsTest : public ::testing::Test {
 protected:
  // Loads the shipped level and runs the intro until the script has put its canvas up.
  void Start(Mode mode, int level) {
    h.Play(mode, PuzzleHarness::Shipped(mode, level));
    ASSERT_TRUE(h.RunUntil([] { return engine::Find("TutorialCanvas") != nullptr; }, 30 * 5));
    tut = &engine::ComponentOn<TutorialLevelContorller>("TutorialController");
    h.board().OnGameCompleted.Add(engine::Delegate<>::Action(this, [this] { won = true; }));
    h.introOutro().OnOutroFinished.Add(engine::Delegate<>::Action(this, [this] { finished = true; }));
  }

  std::string Instruction() const { return h.TextOf("Instruction"); }

  // The cells whose top takes a new tap (press and release handlers both present).
  static std::vector<std::string> OpenCells() {
    std::vector<std::string> open;
    for (const std::string& tag : Constants::COLUMN_ORDER) {
      auto& events = engine::ComponentOn<TopEventHandler>(Constants::TOP_FRAME_S + tag);
      if (events.OnButtonDownOnTop.HasSubscribers() && events.OnButtonUpOnTop.HasSubscribers()) open.push_back(tag);
    }
    return open;
  }

  // A press on the OK button once it has grown and takes presses.
  void PressOk() {
    auto& button = engine::ComponentOn<engine::Button>("OkButton");
    auto& rect = engine::ComponentOn<engine::RectTransform>("OkButton");
    ASSERT_TRUE(h.RunUntil([&] { return button.interactable && rect.size.x >= 200; }, 30 * 3));
    h.Click("OkButton");
  }

  // Taps a cell once its top takes taps again (after the previous move's effect).
  void TapWhenOpen(const std::string& tag) {
    auto& events = engine::ComponentOn<TopEventHandler>(Constants::TOP_FRAME_S + tag);
    ASSERT_TRUE(h.RunUntil([&] { return events.OnButtonUpOnTop.HasSubscribers(); }, 30 * 3)) << tag;
    h.Tap(tag);
  }

  // A tap on every closed cell makes no move.
  void ClosedCellsTakeNoTap(const std::vector<std::string>& open) {
    const auto moves = h.moves().TotalMoves();
    for (const std::string& tag : Constants::COLUMN_ORDER)
      if (std::find(open.begin(), open.end(), tag) == open.end()) h.Tap(tag);
    EXPECT_EQ(h.moves().TotalMoves(), moves);
  }

  // Whether the frame draws the element dimmed, as a button out of use.
  bool DrawnDimmed(const std::string& name) {
    for (const engine::DrawItem& it : engine::CollectDrawList(h.engine()).ui)
      if (it.object->name == name) return it.dimmed;
    ADD_FAILURE() << name << " is not drawn";
    return false;
  }

  // Runs to the win and the end of the outro, checking the texts shown at each.
  void FinishWith(const std::string& atWin, const std::string& atEnd) {
    ASSERT_TRUE(h.RunUntil([&] { return won; }, 30 * 2));
    EXPECT_EQ(Instruction(), atWin);
    ASSERT_TRUE(h.RunUntil([&] { return finished; }, 30 * 20));
    h.Frames(1);
    EXPECT_EQ(Instruction(), atEnd);
  }

  PuzzleHarness h;
  TutorialLevelContorller* tut = nullptr;
  bool won = false, finished = false;  // the level was won; its outro has finished
};

// Canvas-space centre and unrotated size of a UI element.
std::pair<engine::Vec2, engine::Vec2> CanvasRect(const std::string& name) {
  engine::Vec2 c[4];
  auto& rect = engine::ComponentOn<engine::RectTransform>(name);
  rect.WorldCorners(c);
  return {(c[0] + c[1] + c[2] + c[3]) * 0.25f, rect.EffectiveSize()};
}

// Screen distance from the world finger's tip to the centre of a cell's top.
float FingerTipToCell(const PuzzleHarness& h, const std::string& tag) {
  const engine::GameObject& finger = engine::Named("FingerImg");
  const engine::Vec2 size = finger.GetComponent<engine::SpriteRenderer>()->sprite->WorldSize();
  // The sprite's tip sits at (-0.28, +0.38) of its size from its centre.
  const engine::Vec3 tip = finger.transform.position() + engine::Vec3(-0.28f * size.x, 0.38f * size.y, 0);
  const engine::Camera& cam = *engine::Camera::Main();
  const engine::Vec2 screen = const_cast<PuzzleHarness&>(h).engine().ScreenSize();
  return glm::distance(cam.WorldToScreenPoint(tip, screen),
                       cam.WorldToScreenPoint(engine::Named(Constants::TOP_FRAME_S + tag).transform.position(), screen));
}

TEST_F(TutorialScriptsTest, TemplatesPointWhereTheScriptsNeedThem) {
  Start(Mode::NORMAL, 7);
  // The arrow stands over the current arrow D; its jumps reach the tops of C, B and A.
  const auto [arrowAt, arrowSize] = CanvasRect("TutorialArrow");
  const char* places[4] = {"SequenceArrowD", "SequenceArrowC", "SequenceArrowB", "SequenceArrowA"};
  for (int i = 0; i < 4; ++i) {
    const auto [at, size] = CanvasRect(places[i]);
    const engine::Vec2 tip{arrowAt.x - tut->dispacementValues[i], arrowAt.y - arrowSize.y / 2 - tut->dispacementValues[i + 4]};
    EXPECT_NEAR(tip.x, at.x, 15) << places[i];
    EXPECT_NEAR(tip.y, at.y + size.y / 2, 15) << places[i];
  }
  // The canvas finger's tip rests on the skip button.
  const auto [fingerAt, fingerSize] = CanvasRect("TutorialFingerForCanvas");
  const auto [skipAt, skipSize] = CanvasRect("SkipButton");
  const engine::Vec2 fingerTip = fingerAt + engine::Vec2(-0.28f * fingerSize.x, 0.38f * fingerSize.y);
  EXPECT_LT(glm::distance(fingerTip, skipAt), skipSize.x / 3);
  // The world finger points at 2:2 from (0.15, 0, 0.4) and at 2:0 from (-4.2, 0, 0).
  tut->InstantiateTutorialFinger({0.15f, 0, 0.4f});
  EXPECT_LT(FingerTipToCell(h, "2:2"), 40);
  engine::Named("TutorialFinger").transform.localPosition = {-4.2f, 0, 0};
  EXPECT_LT(FingerTipToCell(h, "2:0"), 40);
}

TEST_F(TutorialScriptsTest, LevelOneOpensTwoTwoOnceTheFingerHasFadedIn) {
  Start(Mode::NORMAL, 1);
  const auto& texts = tut->normalLevelOneInstructions;
  EXPECT_EQ(Instruction(), texts[0]);
  EXPECT_EQ(engine::Find("Map"), nullptr);  // hidden in normal-level tutorials
  ASSERT_NE(engine::Find("TutorialLevelText"), nullptr);
  EXPECT_TRUE(OpenCells().empty());
  ClosedCellsTakeNoTap({});

  for (int press = 1; press <= 6; ++press) {
    PressOk();
    EXPECT_EQ(Instruction(), texts[press]) << press;
    EXPECT_TRUE(OpenCells().empty()) << press;
    if (press == 1) {
      EXPECT_EQ(engine::Find("TutorialLevelText"), nullptr);
    }
    if (press == 4) {  // the arrow fades in and bobs over the current arrow
      auto& arrow = engine::ComponentOn<engine::Image>("TutorialArrow");
      ASSERT_TRUE(h.RunUntil([&] { return arrow.color.a >= 0.99f; }, 30 * 4));
    }
  }
  EXPECT_FALSE(engine::ComponentOn<engine::Image>("TutorialArrow").enabled());

  PressOk();
  EXPECT_EQ(Instruction(), texts[7]);
  EXPECT_EQ(tut->instructionStep, 8);
  EXPECT_EQ(tut->endOfTutorialText, "点击开始下一关");
  EXPECT_FALSE(engine::ComponentOn<engine::Button>("OkButton").interactable);
  ASSERT_NE(engine::Find("TutorialFinger"), nullptr);
  ClosedCellsTakeNoTap({});  // the finger is still fading in

  ASSERT_TRUE(h.RunUntil([] { return !OpenCells().empty(); }, 30 * 4));
  EXPECT_EQ(OpenCells(), std::vector<std::string>{"2:2"});
  EXPECT_EQ(tut->FingerImg->color, tut->FingerImgColor);
  ClosedCellsTakeNoTap({"2:2"});
  h.Tap("2:2");
  EXPECT_EQ(h.moves().TotalMoves(), 1);
  FinishWith("优秀", "点击开始下一关");
  EXPECT_EQ(tut->FingerImg->color, engine::Color::Clear());
}

// The finger shows in full only as the cell it points at opens: its faint form fades in, and
// the solid finger over it comes in its last frames, within 0.4 s of the opening (the script
// polls every 0.2 s).
TEST_F(TutorialScriptsTest, LevelOnesFingerLooksReadyOnlyAsTwoTwoOpens) {
  Start(Mode::NORMAL, 1);
  for (int press = 1; press <= 7; ++press) PressOk();
  ASSERT_NE(engine::Find("FingerSolid"), nullptr);
  const auto& solid = engine::ComponentOn<engine::SpriteRenderer>("FingerSolid");
  int frame = 0, solidAt = -1, openAt = -1;
  for (; frame < 30 * 5 && openAt < 0; ++frame) {
    h.Frames(1);
    if (solidAt < 0 && solid.color.a >= 0.5f * tut->FingerImgColor.a) solidAt = frame;
    if (!OpenCells().empty()) openAt = frame;
  }
  ASSERT_GE(openAt, 0) << "2:2 never opened";
  ASSERT_GE(solidAt, 0) << "the finger never showed in full";
  EXPECT_GT(solidAt, 20) << "the solid finger showed at once";
  EXPECT_LE(openAt - solidAt, 12) << "the finger looked ready " << (openAt - solidAt) << " frames before 2:2 opened";
  EXPECT_FLOAT_EQ(solid.color.a, tut->FingerImgColor.a);
}

TEST_F(TutorialScriptsTest, LevelFourOpensOneZeroAfterFivePressesAndPlaysTheSoundOnlyWithSoundOn) {
  Start(Mode::NORMAL, 4);
  const auto& texts = tut->normalLevelFourInstructions;
  EXPECT_EQ(Instruction(), texts[0]);
  for (int press = 1; press <= 5; ++press) {
    GlobalGameData::PlayerStatus->isSoundOn = press != 2;
    tut->OkButtonSoundEffect->Stop();
    PressOk();
    EXPECT_EQ(tut->OkButtonSoundEffect->isPlaying(), press != 2) << press;
    EXPECT_EQ(Instruction(), texts[press]) << press;
    if (press < 5) {
      EXPECT_TRUE(OpenCells().empty()) << press;
    }
  }
  EXPECT_EQ(tut->instructionStep, 6);
  EXPECT_EQ(tut->endOfTutorialText, texts[6]);
  EXPECT_FALSE(engine::ComponentOn<engine::Button>("OkButton").interactable);
  EXPECT_EQ(engine::Find("TutorialFinger"), nullptr);  // level four has no finger
  EXPECT_EQ(OpenCells(), std::vector<std::string>{"1:0"});
  ClosedCellsTakeNoTap({"1:0"});
  for (int tap = 0; tap < 3; ++tap) TapWhenOpen("1:0");
  EXPECT_EQ(h.moves().TotalMoves(), 3);
  FinishWith("优秀", "点击开始下一关");
}

TEST_F(TutorialScriptsTest, LevelSevenTeachesTheSkipBetweenATapOnTwoZeroAndTapsOnOneOne) {
  Start(Mode::NORMAL, 7);
  // The intro's last fade drives the skip button to its dim colour; a player reads on meanwhile.
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 30 * 10));
  const auto& texts = tut->normalLevelSevenInstructions;
  auto& skipButton = engine::ComponentOn<engine::Button>("SkipButton");
  auto& skipImage = engine::ComponentOn<engine::Image>("SkipButton");
  EXPECT_EQ(h.TextOf("SkipOnes"), "-");
  PressOk();
  EXPECT_EQ(Instruction(), texts[1]);
  EXPECT_EQ(h.TextOf("SkipOnes"), std::to_string(h.skips().skipOnes()));
  EXPECT_EQ(h.TextOf("SkipTens"), std::to_string(h.skips().skipTens()));
  PressOk();
  PressOk();
  EXPECT_EQ(Instruction(), texts[3]);
  EXPECT_FALSE(skipButton.interactable);
  ASSERT_TRUE(h.RunUntil([] { return !OpenCells().empty(); }, 30 * 4));
  EXPECT_EQ(OpenCells(), std::vector<std::string>{"2:0"});

  // A press off the board dragged onto 2:0 makes no move, so it is not the tap asked for.
  {
    engine::InputState& in = h.engine().injectedInput();
    const engine::Vec2 top = engine::Camera::Main()->WorldToScreenPoint(
        engine::Named(Constants::TOP_FRAME_S + "2:0").transform.position(), h.engine().ScreenSize());
    in.pointer = {40, 960};
    in.buttonDown = in.buttonHeld = true;
    h.Frames(1);
    in.buttonDown = false;
    in.pointer = top;
    h.Frames(1);
    in.buttonHeld = false;
    in.buttonUp = true;
    h.Frames(1);
    in.buttonUp = false;
    EXPECT_EQ(h.moves().TotalMoves(), 0);
    EXPECT_EQ(Instruction(), texts[3]);
  }

  const std::int32_t skipsBefore = h.skips().skipTens() * 10 + h.skips().skipOnes();
  const engine::Color dimSkip = skipImage.color;
  h.Tap("2:0");
  EXPECT_EQ(h.moves().TotalMoves(), 1);
  EXPECT_EQ(Instruction(), texts[4]);
  EXPECT_TRUE(OpenCells().empty());
  EXPECT_EQ(skipImage.color, engine::Color::White());
  EXPECT_FALSE(skipButton.interactable);  // not before the canvas finger has faded in
  EXPECT_TRUE(DrawnDimmed("SkipButton")) << "white, yet it takes no press: it must not look lit";
  ASSERT_TRUE(h.RunUntil([&] { return skipButton.interactable; }, 30 * 6));
  EXPECT_FALSE(DrawnDimmed("SkipButton"));
  EXPECT_EQ(engine::ComponentOn<engine::Image>("TutorialFingerForCanvas").color, tut->FingerImgColor);
  ClosedCellsTakeNoTap({});

  const auto arrows = h.Arrows();
  h.Click("SkipButton");
  EXPECT_EQ(Instruction(), texts[5]);
  EXPECT_EQ(h.skips().skipTens() * 10 + h.skips().skipOnes(), skipsBefore - 1);
  EXPECT_EQ(h.Arrows()[0], arrows[1]);
  EXPECT_FALSE(skipButton.interactable);
  EXPECT_EQ(skipImage.color, dimSkip);
  EXPECT_EQ(tut->endOfTutorialText, texts[6]);
  EXPECT_EQ(OpenCells(), std::vector<std::string>{"1:1"});
  ClosedCellsTakeNoTap({"1:1"});
  TapWhenOpen("1:1");
  TapWhenOpen("1:1");
  EXPECT_EQ(h.moves().TotalMoves(), 3);
  FinishWith("优秀", "教程结束, 点击开始下一关");

  // The outro makes the skip button usable again; its presses no longer reach the script.
  ASSERT_TRUE(skipButton.interactable);
  for (int i = 0; i < 3; ++i) h.Click("SkipButton");
  EXPECT_EQ(Instruction(), "教程结束, 点击开始下一关");
  EXPECT_EQ(tut->instructionStep, 5);
}

TEST_F(TutorialScriptsTest, FreestyleLevelOneFadesTheOverlayOutAndOpensTwoTwo) {
  Start(Mode::FREESTYLE, 1);
  const auto& texts = tut->freestyleLevelOneInstructions;
  EXPECT_EQ(Instruction(), texts[0]);
  EXPECT_NE(engine::Find("Map"), nullptr);
  EXPECT_EQ(engine::Named("Instruction").transform.localPosition, engine::Vec3(-5, -180, 0));
  EXPECT_EQ(engine::Named("InstructionHL").transform.localPosition, engine::Vec3(0, -180, 0));
  EXPECT_EQ(engine::Named("OkButton").transform.localPosition, engine::Vec3(5, -5, 0));
  for (int press = 1; press <= 3; ++press) {
    PressOk();
    EXPECT_EQ(Instruction(), texts[press]) << press;
  }
  EXPECT_TRUE(OpenCells().empty());
  tut->OkButtonSoundEffect->Stop();
  PressOk();  // the last press: no sound, no new text
  EXPECT_FALSE(tut->OkButtonSoundEffect->isPlaying());
  EXPECT_EQ(Instruction(), texts[3]);
  EXPECT_EQ(tut->instructionStep, 3);
  EXPECT_FALSE(engine::ComponentOn<engine::Button>("OkButton").interactable);
  EXPECT_EQ(OpenCells(), std::vector<std::string>{"2:2"});
  ClosedCellsTakeNoTap({"2:2"});
  for (int tap = 0; tap < 3; ++tap) TapWhenOpen("2:2");
  EXPECT_EQ(h.moves().TotalMoves(), 3);
  FinishWith(texts[3], texts[3]);  // no end handlers on this script
  EXPECT_EQ(engine::ComponentOn<engine::Text>("Instruction").color, engine::Color::Clear());
  EXPECT_EQ(engine::ComponentOn<engine::Image>("InstructionHL").color, engine::Color::Clear());
}

}  // namespace
