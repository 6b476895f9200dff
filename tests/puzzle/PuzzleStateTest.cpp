// The puzzle state: taps and skips change it only as the rules say, and once the level has
// ended nothing does.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "puzzle/PuzzleState.h"

namespace {

using BoardRules::Board;
using BoardRules::Loss;
using BoardRules::PuzzleState;

int Cell(const char* tag) { return BoardRules::CellIndex(tag); }

// Every arrow points at 0: a tap on "1:1" raises "1:0".
PuzzleState AllZeroArrows(Board heights, Board targets = {}, int skips = 0) {
  return PuzzleState(heights, targets, {0, 0, 0, 0, 0, 0}, [] { return 0; }, skips);
}

TEST(PuzzleState, TapsPlayTheRulesMoveAndEndTheLevelOnce) {
  struct Case {
    const char* name;
    Board start;
    int taps;  // on "1:1"
    Board after;
    Loss loss;
    bool won;
  };
  const Case cases[] = {
      {"a plain move", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, {0, 0, 0, 1, 0, 0, 0, 0, 0}, Loss::None, false},
      {"a win ends the level", {0, 0, 0, -1, 1, 0, 0, 0, 0}, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, Loss::None, true},
      {"the ground", {0, 0, 0, 0, -18, 0, 0, 0, 0}, 3, {0, 0, 0, 2, -20, 0, 0, 0, 0}, Loss::Ground, false},
      {"too high", {0, 0, 0, 18, 0, 0, 0, 0, 0}, 3, {0, 0, 0, 20, -2, 0, 0, 0, 0}, Loss::TooHigh, false},
      {"both limits lose at the ground", {0, 0, 0, 19, -19, 0, 0, 0, 0}, 2, {0, 0, 0, 20, -20, 0, 0, 0, 0},
       Loss::Ground, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PuzzleState state = AllZeroArrows(c.start, {}, 5);
    int made = 0;
    for (int i = 0; i < c.taps; ++i) made += state.Tap(Cell("1:1")).made;
    EXPECT_EQ(made, state.Moves());
    EXPECT_EQ(state.Heights(), c.after);
    EXPECT_EQ(state.LossKind(), c.loss);
    EXPECT_EQ(state.Won(), c.won);
    EXPECT_EQ(state.Ended(), c.won || c.loss != Loss::None);
    if (!state.Ended()) continue;
    const int moves = state.Moves();
    EXPECT_FALSE(state.Tap(Cell("1:1")).made);
    EXPECT_FALSE(state.Skip());
    EXPECT_EQ(state.Moves(), moves);
    EXPECT_EQ(state.Skips(), 5);
    EXPECT_EQ(state.Heights(), c.after);
  }
}

TEST(PuzzleState, TheThousandthTapLosesBeforeAnythingMoves) {
  PuzzleState state = AllZeroArrows({}, {1, 0, 0, 0, 0, 0, 0, 0, 0});
  // Under angle 0 "1:1" raises "1:0", "1:0" raises "1:2" and "1:2" raises "1:1": every three
  // taps restore the board, and a map that sums to 1 is never met.
  const char* cycle[] = {"1:1", "1:0", "1:2"};
  for (int i = 0; i < 999; ++i) ASSERT_TRUE(state.Tap(Cell(cycle[i % 3])).made) << i;
  EXPECT_EQ(state.LossKind(), Loss::None);
  const Board heights = state.Heights();
  const auto row = state.Arrows().Row();
  const BoardRules::TapResult last = state.Tap(Cell("1:1"));
  EXPECT_TRUE(last.made);
  EXPECT_EQ(last.moveNumber, 1000);
  EXPECT_EQ(last.move.loss, Loss::Moves);
  EXPECT_EQ(last.move.raised, -1);
  EXPECT_EQ(state.Heights(), heights);
  EXPECT_EQ(state.Arrows().Row(), row);
  EXPECT_EQ(state.Moves(), 1000);
  EXPECT_TRUE(state.Ended());
}

TEST(PuzzleState, SkipsUseTheArrowWithoutAMove) {
  PuzzleState state({}, {}, {90, 45, 270, 0}, [] { return 1; }, 2);
  std::int32_t used = -1;
  EXPECT_TRUE(state.Skip(&used));
  EXPECT_EQ(used, 90);
  EXPECT_TRUE(state.Skip(&used));
  EXPECT_EQ(used, 45);
  EXPECT_FALSE(state.Skip(&used));  // none left
  EXPECT_EQ(used, 45);
  EXPECT_EQ(state.Arrows().Current(), 270);
  EXPECT_EQ(state.Moves(), 0);
  EXPECT_EQ(state.Skips(), 0);
  // A watched video sets the ones digit to 3; the tens stay.
  state.VideoWatched();
  EXPECT_EQ(state.Skips(), 3);
  state.SetStartSkips(47);
  state.VideoWatched();
  EXPECT_EQ(state.Skips(), 43);
  // The tap after the skips uses the next arrow.
  EXPECT_EQ(state.Tap(Cell("1:1")).angle, 270);
}

// A skip spent on a hint uses no arrow and no undo gives it back; only taps, skips and undos
// count as changes.
TEST(PuzzleState, ASkipSpentOnAHintKeepsTheArrowsAndStaysSpent) {
  PuzzleState state({0, 0, 0, -1, 1, 0, 0, 0, 0}, {}, {0, 90, 90, 90}, [] { return 1; }, 1);
  state.Tap(Cell("2:0"));
  const int changes = state.Changes();
  EXPECT_TRUE(state.SpendSkip());
  EXPECT_EQ(state.Skips(), 0);
  EXPECT_EQ(state.Arrows().Current(), 90);
  EXPECT_EQ(state.Changes(), changes);
  EXPECT_FALSE(state.SpendSkip());  // none left
  EXPECT_TRUE(state.Undo());
  EXPECT_EQ(state.Changes(), changes + 1);
  EXPECT_EQ(state.Skips(), 0);
  state.SetStartSkips(1);
  state.Tap(Cell("1:1"));  // 1:1 lowers and 1:0 rises under 0: the board is won
  ASSERT_TRUE(state.Won());
  EXPECT_FALSE(state.SpendSkip());  // the level has ended
}

}  // namespace

namespace {

// What a player sees of the state.
struct Seen {
  Board heights;
  std::array<std::int32_t, BoardRules::ROW_ARROWS> row;
  std::deque<std::int32_t> queue;
  int moves, skips;
  Loss loss;
  bool operator==(const Seen&) const = default;
};

Seen See(const PuzzleState& s) {
  return {s.Heights(), s.Arrows().Row(), s.Arrows().Queue(), s.Moves(), s.Skips(), s.LossKind()};
}

TEST(PuzzleState, UndoWalksBackEveryStepAndTheSameArrowsComeAgain) {
  // Three opening arrows, then a draw that never repeats its run: a redraw after an undo shows.
  int next = 0;
  PuzzleState state({0, 0, 0, 0, 3, 0, 0, 0, -3}, {}, {0, 90, 180}, [&next] { return next++ % 8; }, 2);
  EXPECT_FALSE(state.Undo());
  const char* steps[] = {"1:1", "skip", "0:2", "1:1", "skip", "2:0", "1:1", "0:2"};
  std::vector<Seen> seen{See(state)};
  for (const char* step : steps) {
    if (std::string(step) == "skip") ASSERT_TRUE(state.Skip());
    else ASSERT_TRUE(state.Tap(Cell(step)).made);
    seen.push_back(See(state));
  }
  ASSERT_FALSE(state.Ended());
  EXPECT_EQ(state.UndoDepth(), 8);
  for (int back = 7; back >= 3; --back) {
    ASSERT_TRUE(state.Undo());
    EXPECT_EQ(See(state), seen[std::size_t(back)]) << "back to step " << back;
  }
  // Played again, the same steps show the same arrows and heights.
  for (int step = 3; step < 8; ++step) {
    if (std::string(steps[step]) == "skip") ASSERT_TRUE(state.Skip());
    else ASSERT_TRUE(state.Tap(Cell(steps[step])).made);
    EXPECT_EQ(See(state), seen[std::size_t(step) + 1]) << "step " << step;
  }
  while (state.Undo()) {}
  EXPECT_EQ(See(state), seen[0]);
  EXPECT_EQ(state.UndoDepth(), 0);
}

TEST(PuzzleState, UndoTakesBackALossButNotAWin) {
  PuzzleState lost = AllZeroArrows({0, 0, 0, 0, -19, 0, 0, 0, 0});
  const Seen before = See(lost);
  lost.Tap(Cell("1:1"));
  ASSERT_EQ(lost.LossKind(), Loss::Ground);
  ASSERT_TRUE(lost.Undo());
  EXPECT_EQ(See(lost), before);
  EXPECT_TRUE(lost.Tap(Cell("0:0")).made);

  PuzzleState won = AllZeroArrows({0, 0, 0, -1, 1, 0, 0, 0, 0});
  won.Tap(Cell("1:1"));
  ASSERT_TRUE(won.Won());
  EXPECT_FALSE(won.Undo());
  EXPECT_EQ(won.Moves(), 1);
  EXPECT_EQ(won.UndoDepth(), 1);
}

}  // namespace
