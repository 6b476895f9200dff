// Whole-scene hints: paid with a skip, shown with the tutorials' finger until the board changes,
// refused out of skips, and not given in the tutorials or once a level has ended.
#include <gtest/gtest.h>

#include "PuzzleHarness.h"
#include "data/Texts.h"
#include "menus/BriefNotice.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/HintController.h"
#include "puzzle/MoveCounterHandler.h"

namespace {

using Mode = PuzzleHarness::Mode;
using Kind = BoardRules::HintStep::Kind;

HintController& Hint() { return engine::ComponentOn<HintController>("HintController"); }
engine::Button& HintButton() { return engine::ComponentOn<engine::Button>("HintButton"); }


// Clicks the hint control once it takes clicks and waits for the finger.
void AskForAHint(PuzzleHarness& h) {
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 12)) << "the hint never opened";
  h.Click("HintButton");
  ASSERT_TRUE(h.RunUntil([] { return Hint().Shown().kind != Kind::None; }, 30)) << "no hint was shown";
}

TEST(PuzzleHint, AHintPaysASkipAndShowsTheFirstStepOfAShortestWinUntilTheBoardChanges) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 20));
  GlobalGameData::PlayerStatus->skips = 2;
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 12));
  const BoardRules::PuzzleState& state = h.board().State();
  const BoardRules::HintStep expected = BoardRules::NextStepOfShortestWin(state, 1);
  ASSERT_EQ(expected.kind, Kind::Tap);
  const auto arrows = h.KnownAngles();

  AskForAHint(h);
  EXPECT_EQ(Hint().Shown().cell, expected.cell);
  EXPECT_EQ(state.Skips(), 1);
  EXPECT_EQ(h.TextOf("SkipOnes"), "1");
  EXPECT_EQ(h.KnownAngles(), arrows);
  EXPECT_EQ(h.moves().TotalMoves(), 0);
  EXPECT_FALSE(HintButton().LooksUsable()) << "a hint on show is drawn as if another could be asked for";
  ASSERT_NE(engine::Find("HintFinger"), nullptr);
  h.Frames(70);
  EXPECT_GT(engine::ComponentOn<engine::SpriteRenderer>("FingerSolid").color.a, 0.9f) << "the finger never showed";
  h.Click("HintButton");  // one hint at a time: nothing more is paid
  EXPECT_EQ(state.Skips(), 1);

  h.Tap(BoardRules::CellTag(expected.cell));
  h.Frames(1);
  EXPECT_EQ(Hint().Shown().kind, Kind::None);
  EXPECT_EQ(engine::Find("HintFinger"), nullptr);

  // An undo takes the next hint away too; the skip paid for it stays spent.
  AskForAHint(h);
  EXPECT_EQ(state.Skips(), 0);
  EXPECT_EQ(h.TextOf("SkipText"), "广告");
  ASSERT_TRUE(h.RunUntil([&] { return h.board().CanUndo(); }, 30));  // once the tap is drawn
  h.Click("UndoButton");
  EXPECT_EQ(Hint().Shown().kind, Kind::None);
  EXPECT_EQ(state.Skips(), 0);
}

TEST(PuzzleHint, AHintThatSkipsPointsAtTheSkipButton) {
  PuzzleHarness h;
  // 1:1 gives its unit to 1:0 under the angle 0, which comes second.
  h.Play(Mode::NORMAL, PuzzleHarness::Made(8, {0, 0, 0, -1, 1, 0, 0, 0, 0}, {90, 0, 0, 0}));
  GlobalGameData::PlayerStatus->skips = 2;
  AskForAHint(h);
  EXPECT_EQ(Hint().Shown().kind, Kind::Skip);
  EXPECT_TRUE(engine::Find("HintFingerForCanvas") != nullptr);
  EXPECT_EQ(engine::Find("HintFinger"), nullptr);
  h.Click("SkipButton");
  h.Frames(1);
  EXPECT_EQ(engine::Find("HintFingerForCanvas"), nullptr);
}

TEST(PuzzleHint, OutOfSkipsTheHintIsRefusedWithAShakeAndANotice) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 20));
  GlobalGameData::PlayerStatus->skips = 0;
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 12));
  EXPECT_FALSE(HintButton().LooksUsable()) << "out of skips the control is drawn as usable";
  const engine::Vec3 at = engine::Named("HintButton").transform.localPosition;
  h.Click("HintButton");
  EXPECT_NE(engine::Named("HintButton").transform.localPosition, at) << "the refused control did not shake";
  EXPECT_EQ(BriefNotice::Shown(), Texts::Get(TextId::HintNoSkips));
  h.Frames(30);
  EXPECT_EQ(engine::Named("HintButton").transform.localPosition, at);
  EXPECT_EQ(Hint().Shown().kind, Kind::None);
  EXPECT_EQ(h.board().State().Skips(), 0);
  h.Frames(60);
  EXPECT_EQ(BriefNotice::Shown(), "") << "the notice stayed";
}

TEST(PuzzleHint, WhereTheKnownArrowsHoldNoWinTheHintSaysSoAndTakesNoSkip) {
  PuzzleHarness h;
  // Ten units to move and fewer arrows known.
  h.Play(Mode::NORMAL, PuzzleHarness::Made(20, {10, -10, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}));
  GlobalGameData::PlayerStatus->skips = 2;
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 12));
  h.Click("HintButton");
  h.Frames(1);
  EXPECT_EQ(BriefNotice::Shown(), Texts::Get(TextId::HintNoWin));
  EXPECT_EQ(Hint().Shown().kind, Kind::None);
  EXPECT_EQ(h.board().State().Skips(), 2);
}

TEST(PuzzleHint, ASearchThatRunsTooLongGivesUpAndTakesNoSkip) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 20));
  GlobalGameData::PlayerStatus->skips = 2;
  Hint().mostNodes = 10;  // fewer than a shortest win takes
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 12));
  h.Click("HintButton");
  ASSERT_TRUE(h.RunUntil([] { return !Hint().Searching(); }, 30));
  EXPECT_EQ(BriefNotice::Shown(), Texts::Get(TextId::HintNotFound));
  EXPECT_EQ(Hint().Shown().kind, Kind::None);
  EXPECT_EQ(h.board().State().Skips(), 2);
}

TEST(PuzzleHint, NoHintInATutorialNorAfterALoss) {
  {
    PuzzleHarness h;
    h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 4));
    GlobalGameData::PlayerStatus->skips = 5;
    for (int i = 0; i < 30 * 12; i += 10) {
      h.Frames(10);
      ASSERT_FALSE(HintButton().interactable) << "the hint opened in a tutorial";
    }
  }
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Made(20, {0, 0, 0, 0, -19, 19, 0, 0, 0}, {0, 90, 180}));
  GlobalGameData::PlayerStatus->skips = 5;
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 12));
  h.Tap("1:1");  // down to -20: lost
  h.Frames(5);
  ASSERT_TRUE(h.board().LevelEnded());
  EXPECT_FALSE(HintButton().interactable);
  h.Click("HintButton");
  EXPECT_EQ(h.board().State().Skips(), 5);
  // After the loss is taken back the hint can be asked for again.
  ASSERT_TRUE(h.RunUntil([&] { return h.board().CanUndo(); }, 30));
  h.Click("UndoButton");
  ASSERT_TRUE(h.RunUntil([] { return HintButton().interactable; }, 30 * 3));
}

}  // namespace
