// The hint's solver: its step begins a shortest win, which a search of every tap confirms.
#include <gtest/gtest.h>

#include <functional>

#include "puzzle/HintSolver.h"

namespace {

using BoardRules::Board;
using BoardRules::HintStep;
using BoardRules::PuzzleState;

// Fewest taps that win from `state` by brute force over every tap and skip, or -1.
int BruteShortest(const PuzzleState& state, int skips, int most) {
  int best = -1;
  std::function<void(const PuzzleState&, int, int)> go = [&](const PuzzleState& s, int taps, int left) {
    if (s.Won()) {
      if (best < 0 || taps < best) best = taps;
      return;
    }
    if (s.Ended() || taps >= most || (best >= 0 && taps >= best)) return;
    for (int cell = 0; cell < 9; ++cell) {
      PuzzleState next = s;
      next.Tap(cell);
      go(next, taps + 1, left);
    }
    if (left > 0) {
      PuzzleState next = s;
      next.SetStartSkips(1);
      next.Skip();
      go(next, taps, left - 1);
    }
  };
  go(state, 0, skips);
  return best;
}

TEST(HintSolver, TheStepBeginsAShortestWin) {
  struct Case {
    Board heights;
    std::vector<std::int32_t> arrows;
    int skips;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 1, -1, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},          // one tap
      {{0, 0, 0, -1, 1, 0, 0, 0, 0}, {90, 0, 0, 0, 0}, 1},         // a skip first
      {{1, -1, 0, 2, 0, -2, 0, 1, -1}, {0, 45, 90, 180, 225, 270, 315}, 1},
      {{0, 2, -1, 0, 0, -1, 1, -1, 0}, {135, 180, 0, 270, 45, 90, 0, 315}, 0},
  };
  for (const Case& c : cases) {
    PuzzleState state(c.heights, {}, c.arrows, [] { return 0; }, c.skips);
    const int shortest = BruteShortest(state, c.skips, 5);
    ASSERT_GT(shortest, 0);
    HintStep step = BoardRules::NextStepOfShortestWin(state, c.skips);
    ASSERT_NE(step.kind, HintStep::Kind::None);
    EXPECT_EQ(step.taps, shortest);
    // Searched a node at a time, across as many slices, it finds the same step.
    BoardRules::HintSearch sliced(state, c.skips);
    int slices = 1;
    while (!sliced.Run(1)) ++slices;
    EXPECT_GT(slices, 2);
    EXPECT_EQ(sliced.Result().kind, step.kind);
    EXPECT_EQ(sliced.Result().cell, step.cell);
    EXPECT_EQ(sliced.Result().taps, step.taps);
    // Following the hints wins in that many taps.
    int taps = 0;
    for (int guard = 0; guard < 20 && !state.Won(); ++guard) {
      step = BoardRules::NextStepOfShortestWin(state, state.Skips());
      ASSERT_NE(step.kind, HintStep::Kind::None);
      if (step.kind == HintStep::Kind::Skip) {
        ASSERT_TRUE(state.Skip());
      } else {
        state.Tap(step.cell);
        ++taps;
      }
    }
    EXPECT_TRUE(state.Won());
    EXPECT_EQ(taps, shortest);
  }
}

TEST(HintSolver, NoStepWithoutAWinOverTheKnownArrows) {
  // The heights sum to 1: no win at all.
  PuzzleState state({1, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {0, 0, 0}, [] { return 0; });
  EXPECT_EQ(BoardRules::NextStepOfShortestWin(state, 0).kind, HintStep::Kind::None);
}

}  // namespace
