// The tutorial overlay's routines on the real templates: OK button growth, canvas fade-in, breath,
// and the two moves of the pointing arrow, each ended by its signal or handle.
#include <gtest/gtest.h>

#include <vector>

#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/Resources.h"
#include "scenes/TutorialTemplates.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using engine::Color;

class TutorialOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalGameData::ResetForTests();
    engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
    eng.RegisterScene(2, [this](engine::Scene& s) {
      tut = &s.Create("TutorialController").AddComponent<TutorialLevelContorller>();
      tut->TutorialCanvas = canvasTemplate;
      tut->TutorialFinger = &puzzle_scene::TutorialFinger;
    });
    eng.LoadScene(2);
  }
  void TearDown() override { GlobalGameData::ResetForTests(); }

  engine::Vec2 OkSize() { return engine::ComponentOn<engine::RectTransform>("OkButton").size; }
  engine::Vec3 OkTextScale() { return engine::Named("OkButtonText").transform.localScale; }
  bool OkInteractable() { return engine::ComponentOn<engine::Button>("OkButton").interactable; }

  TutorialLevelContorller::Template canvasTemplate = &puzzle_scene::TutorialCanvas;
  engine::Engine eng;
  TutorialLevelContorller* tut = nullptr;
};

TEST_F(TutorialOverlayTest, OkButtonTakesPressesBeforeItGrowsAndShrinksBackToNothing) {
  tut->InstantiateTutorialCanvas();
  ASSERT_NE(engine::Find("TutorialCanvas"), nullptr);
  EXPECT_TRUE(OkInteractable());
  eng.RunFrames(14);  // 0.47 s
  EXPECT_EQ(OkSize(), engine::Vec2(0, 0));
  eng.RunFrames(1);  // the 0.5 s wait ends: the first of 20 passes, one per frame
  EXPECT_EQ(OkSize(), engine::Vec2(10, 7.5f));
  eng.RunFrames(30);
  EXPECT_EQ(OkSize(), engine::Vec2(200, 150));
  EXPECT_FLOAT_EQ(OkTextScale().x, 0.25f);
  EXPECT_FLOAT_EQ(OkTextScale().y, 0.25f);
  EXPECT_EQ(OkTextScale().z, 0);

  tut->StartRoutine(tut->ShrinkOkButton());
  EXPECT_FALSE(OkInteractable());
  EXPECT_EQ(OkSize(), engine::Vec2(190, 142.5f));
  eng.RunFrames(25);
  EXPECT_EQ(OkSize(), engine::Vec2(0, 0));
  EXPECT_NEAR(OkTextScale().x, 0, 1e-5);
  EXPECT_NEAR(OkTextScale().y, 0, 1e-5);
}

TEST_F(TutorialOverlayTest, FadeInOfAnOpaqueOkButtonSetsTheColoursAtOnceAndPulsesLater) {
  GlobalGameData::GameType = GlobalGameData::TypeOfGame::NORMAL;
  tut->TutorialCanvas = [](engine::Scene& s) -> engine::GameObject& {
    engine::GameObject& root = puzzle_scene::TutorialCanvas(s);
    root.FindChild("OkButton")->GetComponent<engine::Image>()->color = Color::White();
    return root;
  };
  tut->InstantiateTutorialCanvas();
  EXPECT_EQ(engine::ComponentOn<engine::Text>("Instruction").color, Color::White());
  EXPECT_EQ(engine::ComponentOn<engine::Image>("InstructionHL").color, Color::Bytes(0, 0, 0, 180));
  EXPECT_EQ(engine::ComponentOn<engine::Text>("TutorialLevelText").color, tut->toGreyColor);
  // The pulse starts 1 s later and waits 0.3 s before its first ramp.
  engine::Image& ok = engine::ComponentOn<engine::Image>("OkButton");
  eng.RunFrames(38);  // 1.27 s
  EXPECT_EQ(ok.color, Color::White());
  eng.RunFrames(10);
  EXPECT_LT(ok.color.b, 0.99f);
}

TEST_F(TutorialOverlayTest, BreathEndsWhereItBeganAndAStoppedFingerBreathesNoMore) {
  engine::Signal fadedIn;
  tut->InstantiateTutorialFinger({0.15f, 0, 0.4f}, fadedIn);
  ASSERT_EQ(tut->FingerImg, &engine::ComponentOn<engine::SpriteRenderer>("FingerImg"));
  EXPECT_EQ(engine::Named("TutorialFinger").transform.localPosition, engine::Vec3(0.15f, 0, 0.4f));
  // The fade-in tells the script once it is in, and its breathing begins 0.5 s later.
  int frames = 0;
  for (; !fadedIn.Raised() && frames < 200; ++frames) eng.Frame();
  EXPECT_TRUE(fadedIn.Raised());
  EXPECT_EQ(tut->FingerImg->color, tut->FingerImgColor);
  EXPECT_TRUE(tut->fingerBreathing.Running());
  tut->fingerBreathing.Stop();  // keeps the breathing loop of the fade-in out of the way
  engine::Transform& t = tut->FingerImg->transform();
  t.localScale = {1.2f, 0.8f, 0.5f};
  tut->StartRoutine(tut->TutorialFingerBreath(&t));
  eng.RunFrames(8);
  EXPECT_GT(t.localScale.x, 1.2f);
  EXPECT_GT(t.localScale.y, 0.8f);
  eng.RunFrames(40);
  EXPECT_EQ(t.localScale, engine::Vec3(1.2f, 0.8f, 1));

  t.localScale = {1, 1, 1};
  tut->StartRoutine(tut->TutorialFingerBreathing(&t)).Stop();
  for (int i = 0; i < 120; ++i) {
    eng.Frame();
    ASSERT_EQ(t.localScale, engine::Vec3(1, 1, 1)) << i;
  }
}

// Breathing begins 0.5 s after it is started and repeats every 2 s until it is stopped.
TEST_F(TutorialOverlayTest, FingerBreathesHalfASecondOnThenEveryTwoSeconds) {
  engine::Transform& t = eng.scene().Create("Breather").transform;
  engine::RoutineHandle breathing = tut->StartRoutine(tut->TutorialFingerBreathing(&t));
  std::vector<int> starts;
  bool resting = true;
  for (int frame = 1; frame <= 200; ++frame) {
    if (frame == 150) breathing.Stop();
    eng.Frame();
    const bool rest = t.localScale == engine::Vec3(1, 1, 1);
    if (resting && !rest) starts.push_back(frame);
    resting = rest;
  }
  EXPECT_EQ(starts, (std::vector<int>{15, 75, 135}));
}

TEST_F(TutorialOverlayTest, ArrowBobsWhileStepFourAndEndsAtTheTopOfItsLoop) {
  tut->InstantiateTutorialCanvas();
  engine::Transform& arrow = engine::Named("TutorialArrow").transform;
  const engine::Vec3 start = arrow.localPosition;
  engine::ComponentOn<engine::Image>("TutorialArrow").color = tut->TutoralArrowColor;  // faded in already
  engine::Signal stepEnds;
  tut->StartRoutine(tut->MoveTutorialArrow(stepEnds));
  eng.RunFrames(10);  // rising
  EXPECT_GT(arrow.localPosition.y, start.y);
  stepEnds.Raise();
  eng.RunFrames(5);
  EXPECT_FLOAT_EQ(arrow.localPosition.x, start.x);
  EXPECT_FLOAT_EQ(arrow.localPosition.y, start.y + 14.7f);
  EXPECT_EQ(arrow.localPosition.z, 1);
}

TEST_F(TutorialOverlayTest, ArrowVisitsTheFourSequenceArrowsWhileStepFive) {
  tut->InstantiateTutorialCanvas();
  engine::Transform& arrow = engine::Named("TutorialArrow").transform;
  arrow.localPosition = {100, 200, 0};
  engine::RoutineHandle visiting = tut->StartRoutine(tut->DisplaceTutorialArrow());
  // The places taken, in order, over two rounds.
  std::vector<engine::Vec3> places{arrow.localPosition};
  while (eng.time() < 6.2) {
    eng.Frame();
    if (arrow.localPosition != places.back()) places.push_back(arrow.localPosition);
  }
  const std::vector<engine::Vec3> expected{{100, 200, 0},  {100, 200, 1}, {-110, 180, 1}, {-280, 165, 1},
                                           {-420, 150, 1}, {100, 200, 1}, {-110, 180, 1}, {-280, 165, 1}};
  EXPECT_EQ(places, expected);
  visiting.Stop();
  const engine::Vec3 last = arrow.localPosition;
  eng.RunSeconds(3);
  EXPECT_EQ(arrow.localPosition, last);
}

}  // namespace

namespace {

// The alpha of a sprite or image after each frame until `done` holds (at most 300 frames).
template <class Read>
std::vector<float> AlphasUntil(engine::Engine& eng, Read alpha, const engine::Signal& done) {
  std::vector<float> out;
  for (int i = 0; i < 300 && !done.Raised(); ++i) {
    eng.Frame();
    out.push_back(alpha());
  }
  return out;
}

}  // namespace

// The world finger's fade reads its opacity before each step, so it makes one step more once it
// is at 0.9; then the finger and its solid form take the finger's colour, not white.
TEST_F(TutorialOverlayTest, WorldFingerFadesInToItsColourAndItsSolidFormFollows) {
  engine::Signal fadedIn;
  tut->InstantiateTutorialFinger({0.15f, 0, 0.4f}, fadedIn);
  const auto alphas = AlphasUntil(
      eng, [this] { return tut->FingerImg->color.a; }, fadedIn);
  ASSERT_TRUE(fadedIn.Raised());
  ASSERT_GE(alphas.size(), 4u);
  EXPECT_EQ(tut->FingerImg->color, tut->FingerImgColor);
  EXPECT_GE(alphas[alphas.size() - 3], 0.9f) << "the step taken at 0.9";
  EXPECT_LT(alphas[alphas.size() - 4], 0.9f);
  eng.Frame();  // the solid form follows in its update
  const Color solid = engine::ComponentOn<engine::SpriteRenderer>("FingerSolid").color;
  EXPECT_EQ(solid, tut->FingerImgColor);
}

// Level seven's canvas finger fades in to the finger's colour, and its solid form with it.
TEST_F(TutorialOverlayTest, CanvasFingerFadesInToItsColourAndItsSolidFormFollows) {
  tut->InstantiateTutorialCanvas();
  engine::Signal fadedIn;
  tut->StartRoutine(tut->FadeInTutorialFingerForCanvas(fadedIn));
  auto& finger = engine::ComponentOn<engine::Image>("TutorialFingerForCanvas");
  AlphasUntil(
      eng, [&] { return finger.color.a; }, fadedIn);
  ASSERT_TRUE(fadedIn.Raised());
  EXPECT_EQ(finger.color, tut->FingerImgColor);
  eng.Frame();
  EXPECT_EQ(engine::ComponentOn<engine::Image>("TutorialFingerSolid").color, tut->FingerImgColor);
  EXPECT_TRUE(tut->fingerBreathing.Running());
}
