// While the screen fades to or from black nothing under the curtain takes input: not the
// tutorial's OK button, not a top, not a level button; and the curtain is drawn over all.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleHarness.h"
#include "data/GlobalGameData.h"
#include "platform/DrawList.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "puzzle/MoveCounterHandler.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using Mode = PuzzleHarness::Mode;

// The last thing the frame draws is the curtain: it covers every canvas.
void ExpectCurtainOnTop(engine::Engine& eng) {
  const engine::DrawList dl = engine::CollectDrawList(eng);
  ASSERT_FALSE(dl.ui.empty());
  EXPECT_EQ(dl.ui.back().object->name, "SceneChanger");
  EXPECT_GT(dl.ui.back().color.a, 0.0f);
}

void PressEscape(PuzzleHarness& h) {
  h.engine().injectedInput().escapeDown = true;
  h.Frames(1);
}

TEST(FadeInput, TheTutorialsOkButtonTakesNoPressDuringTheFadeOut) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 1));
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("OkButton") != nullptr; }, 30 * 6));
  auto& ok = engine::ComponentOn<engine::Button>("OkButton");
  auto& rect = engine::ComponentOn<engine::RectTransform>("OkButton");
  ASSERT_TRUE(h.RunUntil([&] { return ok.interactable && rect.size.x >= 200; }, 30 * 3));
  auto& tutorial = engine::ComponentOn<TutorialLevelContorller>("TutorialController");
  PressEscape(h);
  for (int i = 0; i < 6; ++i) {
    h.Frames(2);
    ExpectCurtainOnTop(h.engine());
    h.Click("OkButton");
  }
  EXPECT_EQ(tutorial.instructionStep, 0);
}

TEST(FadeInput, ATopTakesNoTapDuringTheFadeOut) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 2));
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 30 * 8));
  h.Click("RestartButton");
  h.Frames(2);
  ExpectCurtainOnTop(h.engine());
  for (const char* tag : {"1:1", "0:0", "2:2"}) h.Tap(tag);
  EXPECT_EQ(h.moves().TotalMoves(), 0);
}

// The level selection fades in at its start and out after a level is chosen; a press on a
// level button or the back button during either fade changes nothing.
TEST(FadeInput, ALevelButtonTakesNoPressDuringTheFades) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 1));
  h.engine().LoadScene(1);
  h.Frames(3);
  ExpectCurtainOnTop(h.engine());
  h.Click("Button0:0");
  h.Frames(60);
  ASSERT_EQ(h.engine().scene().index(), 1) << "a press during the fade-in chose a level";

  h.Click("Button0:0");  // the fade-out to the puzzle starts
  h.Frames(3);
  ExpectCurtainOnTop(h.engine());
  h.Click("BackButton");
  h.Frames(60);
  EXPECT_EQ(h.engine().scene().index(), 2) << "a press during the fade-out redirected it";
  EXPECT_EQ(GlobalGameData::Level, 1);
}

}  // namespace
