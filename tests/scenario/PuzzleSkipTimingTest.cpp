// Whole-scene runs of a skip and of the intro and outro timings that play depends on.
#include <gtest/gtest.h>

#include "PuzzleHarness.h"
#include "data/Texts.h"
#include "menus/BriefNotice.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

using Mode = PuzzleHarness::Mode;


TEST(PuzzleSkip, SkipAdvancesTheArrowsWithoutAMove) {
  PuzzleHarness h;
  // From level 8 on the intro makes the skip button usable; a new status grants one skip.
  h.Play(Mode::NORMAL, PuzzleHarness::Made(8, {1, 2, -1, 0, -2, 0, 2, -1, -1}, {225, 90, 0, 45, 270}));
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 30 * 12));
  ASSERT_EQ(h.skips().skipTens() * 10 + h.skips().skipOnes(), 1);
  const auto heights = h.board().columnHeights();
  const auto arrows = h.Arrows();
  EXPECT_EQ(arrows, (std::vector<std::int32_t>{225, 90, 0, 45}));

  h.Click("SkipButton");
  const auto after = h.Arrows();
  EXPECT_EQ(std::vector<std::int32_t>(after.begin(), after.begin() + 3),
            std::vector<std::int32_t>(arrows.begin() + 1, arrows.end()));
  EXPECT_EQ(h.moves().TotalMoves(), 0);
  for (const auto& [tag, height] : heights) EXPECT_EQ(h.board().columnHeights()[tag], height) << tag;
  EXPECT_EQ(h.skips().skipOnes() + h.skips().skipTens(), 0);
  EXPECT_EQ(h.TextOf("SkipText"), "广告");
  h.Frames(40);  // the used arrow came back last in line with the next angle of the queue
  EXPECT_EQ(h.Arrows()[3], 270);

  // Without skips a click only asks for a video, which never comes here, as a notice says.
  const auto settled = h.Arrows();
  h.Click("SkipButton");
  h.Frames(5);
  EXPECT_EQ(h.Arrows(), settled);
  EXPECT_EQ(h.TextOf("SkipText"), "广告");
  EXPECT_EQ(BriefNotice::Shown(), Texts::Get(TextId::NoAdverts));
}

// Four skips in quick succession use the level's first four angles; the next tap uses the fifth.
TEST(PuzzleSkip, QuickSkipsKeepTheArrowOrder) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Made(8, {1, 2, -1, 0, -2, 0, 2, -1, -1}, {225, 90, 0, 45, 270}));
  GlobalGameData::PlayerStatus->skips = 9;
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 30 * 12));
  for (int skip = 0; skip < 4; ++skip) h.Click("SkipButton");  // two frames each
  EXPECT_EQ(h.skips().skipOnes(), 5);
  EXPECT_EQ(h.TextOf("SkipText"), "跳过");  // skips are left
  EXPECT_EQ(h.Arrows()[0], 270);
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 30));
  // "1:1" under 270 raises "2:1".
  h.Tap("1:1");
  EXPECT_EQ(h.board().columnHeights()["1:1"], -3);
  EXPECT_EQ(h.board().columnHeights()["2:1"], 3);
  EXPECT_EQ(h.board().columnHeights()["2:2"], -1);
}

TEST(PuzzleTiming, TapsCountOnlyOnceTheIntroHasOpenedTheTops) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Made(2, {0, 0, 0, 1, -1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}));
  h.Frames(30);  // the columns are still rising
  h.Tap("1:1");
  EXPECT_EQ(h.moves().TotalMoves(), 0);
  EXPECT_EQ(h.board().columnHeights()["1:1"], -1);
  // The rise takes 0.08 + 0.4 + 40 x 0.05 s; then the tops take taps while the interface fades in.
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
  EXPECT_GE(h.engine().time(), 2.48);
  EXPECT_FALSE(h.introOutro().isIntroFinished);
}

TEST(PuzzleTiming, TheOutroWaitsForTheIntro) {
  PuzzleHarness h;
  // One tap wins: "1:0" (+1) under 0 degrees lowers itself and raises "1:2" (-1).
  h.Play(Mode::NORMAL, PuzzleHarness::Made(2, {0, 0, 0, 1, 0, -1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
  h.Tap("1:0");
  ASSERT_EQ(h.moves().TotalMoves(), 1);
  ASSERT_FALSE(h.introOutro().isIntroFinished);
  bool early = false;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        early = early || engine::Find("GameResult") != nullptr;
        return h.introOutro().isIntroFinished;
      },
      30 * 10));
  EXPECT_FALSE(early);
  EXPECT_TRUE(h.RunUntil([] { return engine::Find("GameResult") != nullptr; }, 30 * 15));
}

}  // namespace
