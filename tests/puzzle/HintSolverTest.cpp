// The hint's solver: its step begins a shortest win, which a search of every tap confirms.
#include <gtest/gtest.h>

#include <functional>
#include <random>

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
    if (left > 0) {  // first, as it costs no tap
      PuzzleState next = s;
      next.SetStartSkips(1);
      next.Skip();
      go(next, taps, left - 1);
    }
    for (int cell = 0; cell < 9; ++cell) {
      PuzzleState next = s;
      next.Tap(cell);
      go(next, taps + 1, left);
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
      {{0, 0, 0, -1, 1, 0, 0, 0, 0}, {90, 90, 0, 0, 0}, 2},        // two skips of one step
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

// Fewest taps that win over exactly `arrows` from `arrow` on, with at most `skips` skips and
// no limit reached, by trying every tap and skip; -1 without a win.
int EveryTapTried(Board b, const Board& targets, const std::vector<std::int32_t>& arrows, std::size_t arrow,
                  int skips) {
  if (b == targets) return 0;
  if (arrow == arrows.size()) return -1;
  int best = skips > 0 ? EveryTapTried(b, targets, arrows, arrow + 1, skips - 1) : -1;
  for (int cell = 0; cell < 9; ++cell) {
    Board next = b;
    if (BoardRules::ApplyMove(next, cell, arrows[arrow], targets).loss != BoardRules::Loss::None) continue;
    const int rest = EveryTapTried(next, targets, arrows, arrow + 1, skips);
    if (rest >= 0 && (best < 0 || rest + 1 < best)) best = rest + 1;
  }
  return best;
}

TEST(HintSolver, AgreesWithEveryTapTriedOnRandomBoards) {
  // Boards a few reverse taps from their targets (some at the limits), or a few units off them,
  // over six known arrows.
  std::mt19937 rng(7);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int wins = 0, none = 0;
  for (int round = 0; round < 90; ++round) {
    std::vector<std::int32_t> list;
    for (int i = 0; i < 5; ++i) list.push_back(45 * pick(0, 7));
    Board targets{};
    for (auto& t : targets) t = round % 3 == 0 ? 19 * pick(-1, 1) : pick(-3, 3);
    PuzzleState state(targets, targets, list, [] { return 0; });
    std::vector<std::int32_t> known;
    for (std::int32_t a : state.Arrows().Row()) known.push_back(a);
    for (std::int32_t a : state.Arrows().Queue()) known.push_back(a);
    Board heights = targets;
    for (int tap = pick(1, 5); tap > 0; --tap) {
      const int cell = pick(0, 8), up = BoardRules::RaisedCell(cell, known[std::size_t(pick(0, 5))]);
      auto& down = heights[std::size_t(cell)];
      auto& raised = heights[std::size_t(up)];
      if (round % 4 == 0) {
        std::swap(down, raised);
      } else if (raised > -19 && down < 19) {
        ++down;
        --raised;
      }
    }
    if (heights == targets) continue;
    const int skips = round % 4;
    const PuzzleState from(heights, targets, list, [] { return 0; }, skips);
    const int shortest = EveryTapTried(heights, targets, known, 0, skips);
    const HintStep step = BoardRules::NextStepOfShortestWin(from, skips);
    ASSERT_EQ(step.kind == HintStep::Kind::None, shortest < 0) << "round " << round;
    if (shortest < 0) {
      ++none;
      continue;
    }
    ++wins;
    EXPECT_EQ(step.taps, shortest) << "round " << round;
    // The step begins such a win.
    Board next = heights;
    int rest = -1;
    if (step.kind == HintStep::Kind::Skip) {
      rest = skips > 0 ? EveryTapTried(next, targets, known, 1, skips - 1) : -1;
    } else if (BoardRules::ApplyMove(next, step.cell, known[0], targets).loss == BoardRules::Loss::None) {
      rest = EveryTapTried(next, targets, known, 1, skips);
      if (rest >= 0) ++rest;
    }
    EXPECT_EQ(rest, shortest) << "round " << round;
  }
  EXPECT_GT(wins, 50);
  EXPECT_GT(none, 5);
}

TEST(HintSolver, NoStepWithoutAWinOverTheKnownArrows) {
  // The heights sum to 1: no win at all.
  PuzzleState state({1, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {0, 0, 0}, [] { return 0; });
  EXPECT_EQ(BoardRules::NextStepOfShortestWin(state, 0).kind, HintStep::Kind::None);
}

}  // namespace
