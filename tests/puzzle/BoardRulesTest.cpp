// The rules core: cells, the move table's wrap rule, one move's loss or win, and the arrow angles' order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "puzzle/BoardRules.h"

namespace {

using BoardRules::Board;
using BoardRules::Loss;

// A draw source that yields 0, 1, 2, … 7, 0, … and counts its draws.
struct CountingDraw {
  // Copies of the source share this one counter, so the test can still read how many draws were
  // made after the source has been handed to a queue or a row.
  std::shared_ptr<int> drawn = std::make_shared<int>(0);
  BoardRules::AngleDraw Source() const {
    // The value before the increment is returned, so the first draw is 0. The ninth draw gives 0
    // again, while the counter itself goes on to 9.
    return [n = drawn] { return (*n)++ % 8; };
  }
};

int Cell(const char* tag) { return BoardRules::CellIndex(tag); }

TEST(BoardRules, CellsFollowTheColumnOrder) {
  for (int i = 0; i < 9; ++i) {
    // The order is checked against the constants before the round trip, because two functions that
    // agreed on a wrong order would pass the round trip alone.
    EXPECT_EQ(BoardRules::CellTag(i), Constants::COLUMN_ORDER[std::size_t(i)]);
    EXPECT_EQ(BoardRules::CellIndex(BoardRules::CellTag(i)), i);
  }
  EXPECT_EQ(Cell("2:0"), 0);
  EXPECT_EQ(Cell("0:2"), 8);
  // A lookup needs the exact tag: a digit off the board, an empty string, a trailing space and a
  // missing colon are all reported as -1, whereas the reverse lookup below throws.
  for (const char* bad : {"3:0", "", "1:1 ", "11"}) EXPECT_EQ(Cell(bad), -1) << bad;
  EXPECT_THROW(BoardRules::CellTag(9), std::out_of_range);
  EXPECT_THROW(BoardRules::CellTag(-1), std::out_of_range);
}

// Each angle steps by one cell (first digit, second digit), wrapping at the board's edges.
struct Step {
  int angle, da, db;
};
// The steps are written out here rather than read from MOVE_TABLE, so the table is tested against
// plain arithmetic. Angles 180 apart have opposite steps, such as 45 with (-1, -1) and 225 with
// (1, 1).
constexpr Step kSteps[] = {{0, 0, -1}, {45, -1, -1}, {90, -1, 0}, {135, -1, 1},
                           {180, 0, 1}, {225, 1, 1}, {270, 1, 0}, {315, 1, -1}};

std::string Tag(int a, int b) { return std::to_string(a) + ":" + std::to_string(b); }

TEST(BoardRules, EveryTableEntryIsTheWrappedNeighbour) {
  for (const Step& s : kSteps) {
    std::set<int> raised;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        // Adding 3 keeps the left side of % from going negative, since -1 % 3 is -1 in C++. For
        // "0:0" at 45 both digits become (0 - 1 + 3) % 3 = 2, so the raised cell is "2:2".
        const std::string expected = Tag((a + s.da + 3) % 3, (b + s.db + 3) % 3);
        EXPECT_EQ(BoardRules::RaisedTag(Tag(a, b), s.angle), expected) << Tag(a, b) << " at " << s.angle;
        EXPECT_EQ(BoardRules::CellTag(BoardRules::RaisedCell(Cell(Tag(a, b).c_str()), s.angle)), expected);
        raised.insert(BoardRules::RaisedCell(Cell(Tag(a, b).c_str()), s.angle));
      }
    // Nine taps must raise nine different cells. If two taps raised the same one, the set would be
    // smaller and some cell could not be raised at this angle.
    EXPECT_EQ(raised.size(), 9u) << "angle " << s.angle << " is a permutation";
  }
  // The table's rows name every cell once.
  std::set<std::string> rows;
  for (const BoardRules::MoveRow& row : BoardRules::MOVE_TABLE) rows.insert(*row.tapped);
  EXPECT_EQ(rows.size(), BoardRules::CELLS);
  // Angles are not normalised: 360 is not taken as 0, nor -45 as 315. The index lookup answers -1,
  // but asking for a raised cell with such an angle throws.
  for (std::int32_t angle : {360, -45, 1, 44}) {
    EXPECT_EQ(BoardRules::AngleIndex(angle), -1) << angle;
    EXPECT_THROW(BoardRules::RaisedCell(4, angle), std::out_of_range) << angle;
  }
  // The angle is valid here, so the exception can only come from the cell, which is one past the
  // last index, 8.
  EXPECT_THROW(BoardRules::RaisedCell(9, 0), std::out_of_range);
  EXPECT_THROW(BoardRules::RaisedTag("3:3", 0), std::out_of_range);
}

// One tap on a board: what changes, the one loss, the win.
struct MoveCase {
  const char* name;
  Board start;
  const char* tapped;
  std::int32_t angle;
  Board targets;
  // The number counts the move being made, so 1 is the first move of a level.
  int moveNumber;
  // The whole board is compared, which also catches a change to a cell that the move should leave
  // alone.
  Board after;
  Loss loss;
  bool won;
};

constexpr Board kZero{};
// "1:1" is index 4; at 0 it raises "1:0" (index 3), at 180 "1:2" (index 5).
const MoveCase kMoves[] = {
    {"plain move", {0, 0, 0, 0, 1, 0, 0, 0, 0}, "1:1", 0, kZero, 1, {0, 0, 0, 1, 0, 0, 0, 0, 0}, Loss::None, false},
    {"wins when all reach 0", {0, 0, 0, -1, 1, 0, 0, 0, 0}, "1:1", 0, kZero, 5, kZero, Loss::None, true},
    {"wins on the map", {0, 0, 0, 0, 3, 0, 0, 0, 0}, "1:1", 180, {0, 0, 0, 0, 2, 1, 0, 0, 0}, 2,
     {0, 0, 0, 0, 2, 1, 0, 0, 0}, Loss::None, true},
    {"off the map is no win", {0, 0, 0, 0, 3, 0, 0, 0, 0}, "1:1", 0, {0, 0, 0, 0, 2, 1, 0, 0, 0}, 2,
     {0, 0, 0, 1, 2, 0, 0, 0, 0}, Loss::None, false},
    {"-19 still plays", {0, 0, 0, 0, -18, 0, 0, 0, 0}, "1:1", 0, kZero, 1, {0, 0, 0, 1, -19, 0, 0, 0, 0},
     Loss::None, false},
    {"-20 loses", {0, 0, 0, 0, -19, 0, 0, 0, 0}, "1:1", 0, kZero, 1, {0, 0, 0, 1, -20, 0, 0, 0, 0}, Loss::Ground,
     false},
    {"19 still plays", {0, 0, 0, 18, 0, 0, 0, 0, 0}, "1:1", 0, kZero, 1, {0, 0, 0, 19, -1, 0, 0, 0, 0}, Loss::None,
     false},
    {"20 loses", {0, 0, 0, 19, 0, 0, 0, 0, 0}, "1:1", 0, kZero, 1, {0, 0, 0, 20, -1, 0, 0, 0, 0}, Loss::TooHigh,
     false},
    {"both limits lose once, lowered first", {0, 0, 0, 19, -19, 0, 0, 0, 0}, "1:1", 0, kZero, 1,
     {0, 0, 0, 20, -20, 0, 0, 0, 0}, Loss::Ground, false},
    {"a limit on the map target still loses", {0, 0, 0, 19, 0, 0, 0, 0, 0}, "1:1", 0,
     {0, 0, 0, 20, -1, 0, 0, 0, 0}, 1, {0, 0, 0, 20, -1, 0, 0, 0, 0}, Loss::TooHigh, false},
    {"move 999 plays", {0, 0, 0, -1, 1, 0, 0, 0, 0}, "1:1", 0, kZero, 999, kZero, Loss::None, true},
    {"move 1000 loses unplayed", {0, 0, 0, -1, 1, 0, 0, 0, 0}, "1:1", 0, kZero, 1000, {0, 0, 0, -1, 1, 0, 0, 0, 0},
     Loss::Moves, false},
};

TEST(BoardRules, OneMoveLosesOrWinsOnce) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(c.name);
    // ApplyMove changes the board it is given, so each case plays on a copy of its constant start.
    Board board = c.start;
    const BoardRules::MoveResult r = BoardRules::ApplyMove(board, Cell(c.tapped), c.angle, c.targets, c.moveNumber);
    EXPECT_EQ(board, c.after);
    EXPECT_EQ(r.loss, c.loss);
    // A loss outranks a win: in the case with a limit on the map target, the board ends equal to
    // its targets, yet the result is TooHigh and won is false.
    EXPECT_EQ(r.won, c.won);
    // Move 1000 is refused before a cell changes, so the cells in its result are not checked.
    if (c.loss != Loss::Moves) {
      EXPECT_EQ(r.lowered, Cell(c.tapped));
      EXPECT_EQ(r.raised, BoardRules::RaisedCell(Cell(c.tapped), c.angle));
    }
  }
}

TEST(BoardRules, LimitsAndMessages) {
  struct Case {
    Loss loss;
    const char* message;
  };
  for (const Case& c : {Case{Loss::None, ""}, Case{Loss::Moves, "步数用尽"},
                        Case{Loss::Ground, "你已经触及地面"}, Case{Loss::TooHigh, "你的方块太高了"}})
    EXPECT_EQ(BoardRules::LossMessage(c.loss), c.message);
  // Each limit is tested on both sides. The limit value itself already loses, which leaves heights
  // from -19 to 19 and moves up to 999 in play.
  EXPECT_FALSE(BoardRules::MovesExhausted(999));
  EXPECT_TRUE(BoardRules::MovesExhausted(1000));
  EXPECT_FALSE(BoardRules::ReachedGround(-19));
  EXPECT_TRUE(BoardRules::ReachedGround(-20));
  EXPECT_FALSE(BoardRules::ReachedTop(19));
  EXPECT_TRUE(BoardRules::ReachedTop(20));
}

TEST(BoardRules, LevelBoardsAndTargets) {
  EXPECT_EQ(BoardRules::FromColumns({1, 2, 3, 4, 5, 6, 7, 8, 9}), (Board{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_THROW(BoardRules::FromColumns({1, 2, 3}), std::invalid_argument);
  // An empty target list means that every column must reach 0. A list that is not empty needs all
  // nine values, so the single value below throws.
  EXPECT_EQ(BoardRules::Targets({}), kZero);
  EXPECT_EQ(BoardRules::Targets({-1, 0, 1, 2, 3, 4, 5, 6, 7}), (Board{-1, 0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_THROW(BoardRules::Targets({1}), std::invalid_argument);
  // The map sorts its tags as text, so "0:0" comes first although its index is 6. Heights of ten
  // times the index show that cells are placed by tag: in map order the board would start with 60
  // instead of 0.
  std::map<std::string, std::int32_t> cells;
  for (int i = 0; i < 9; ++i) cells[BoardRules::CellTag(i)] = 10 * i;
  EXPECT_EQ(BoardRules::FromCells(cells), (Board{0, 10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_TRUE(BoardRules::IsWon(kZero, kZero));
  EXPECT_FALSE(BoardRules::IsWon(Board{0, 0, 0, 0, 0, 0, 0, 0, 1}, kZero));
}

TEST(BoardRules, TopUpCountsByLevelListLength) {
  // Entry s is the queue length for a list of s angles. The top-up is therefore 3, 3, 2, 2, 1, 1
  // and then 0 draws for lists of 0 to 8 angles.
  const std::size_t totals[] = {3, 4, 4, 5, 5, 6, 6, 7, 8};
  for (std::size_t s = 0; s < std::size(totals); ++s) {
    SCOPED_TRACE(s);
    const std::vector<std::int32_t> list(s, 90);
    CountingDraw draw;
    const auto queue = BoardRules::FillQueue(list, draw.Source());
    ASSERT_EQ(queue.size(), totals[s]);
    // An extra draw would not show in the queue, but with a seeded source it would shift every
    // angle drawn later, so the count must match exactly.
    EXPECT_EQ(std::size_t(*draw.drawn), totals[s] - s);
    // The listed angles come first and the draws follow from 0. With s = 2 the queue is 90, 90, 0,
    // 45.
    for (std::size_t i = 0; i < queue.size(); ++i)
      EXPECT_EQ(queue[i], i < s ? 90 : std::int32_t(i - s) * 45) << i;
  }
}

// The arrows use the level's list, then the top-up, then the angles drawn in play, in that
// order, for every list length (short lists draw where the queue runs dry, in the same order).
TEST(BoardRules, ArrowsUseListThenTopUpThenPlayDraws) {
  const std::vector<std::int32_t> angles{90, 45, 270, 0, 315, 180, 135, 225};
  for (std::size_t s = 0; s <= angles.size(); ++s) {
    SCOPED_TRACE(s);
    const std::vector<std::int32_t> list(angles.begin(), angles.begin() + std::ptrdiff_t(s));
    CountingDraw draw;
    BoardRules::ArrowSequence row(list, draw.Source());
    const std::size_t queued = row.Queue().size();
    // Twenty uses go twelve past the longest list, so the draws wrap as well: with s = 8, use 16
    // takes draw 8, which is angle 0 again.
    for (int use = 0; use < 20; ++use) {
      SCOPED_TRACE(use);
      const std::size_t u = std::size_t(use);
      const std::int32_t expected = u < s ? list[u] : std::int32_t((u - s) % 8) * 45;
      // The row is read before Use() shifts it, because the old second angle is needed below to
      // check that it has moved to the front.
      const auto shown = row.Row();
      EXPECT_EQ(shown[0], row.Current());
      EXPECT_EQ(row.Use(), expected);
      // The used arrow shows the angle four uses later and goes to the end of the row.
      EXPECT_EQ(row.Row()[3], u + 4 < s ? list[u + 4] : std::int32_t((u + 4 - s) % 8) * 45);
      EXPECT_EQ(row.Row()[0], shown[1]);
      // Dealing the row takes four angles. Lists shorter than three give a queue of at most four,
      // so nothing is left waiting and the size need not stay constant. From three on, at least
      // one waits and each use must take one and add one.
      if (s >= 3) {
        EXPECT_EQ(row.Queue().size(), queued);
      }
    }
  }
}

// Which levels run a script and which open the skip button, for every level that has either.
TEST(BoardRules, TutorialAndSkipLevels) {
  using BoardRules::Tutorial;
  struct Case {
    bool freestyle;
    int level;
    Tutorial tutorial;
    // The two flags differ only for normal level 7 and freestyle level 1, whose tutorials run with
    // skips closed and whose win opens them.
    bool skips, skipsAfterWin;
  };
  const Case cases[] = {{false, 1, Tutorial::NormalOne, false, false},  {false, 2, Tutorial::None, false, false},
                        {false, 4, Tutorial::NormalFour, false, false}, {false, 6, Tutorial::None, false, false},
                        {false, 7, Tutorial::NormalSeven, false, true}, {false, 8, Tutorial::None, true, true},
                        {false, 150, Tutorial::None, true, true},       {true, 1, Tutorial::FreestyleOne, false, true},
                        {true, 2, Tutorial::None, true, true},          {true, 7, Tutorial::None, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(BoardRules::TutorialOf(c.freestyle, c.level), c.tutorial) << c.freestyle << " " << c.level;
    EXPECT_EQ(BoardRules::SkipsOpen(c.freestyle, c.level), c.skips) << c.freestyle << " " << c.level;
    EXPECT_EQ(BoardRules::SkipsOpenAfterWin(c.freestyle, c.level), c.skipsAfterWin) << c.freestyle << " " << c.level;
  }
}

TEST(BoardRules, SeededDrawsRepeatAndStayInRange) {
  auto a = BoardRules::SeededDraw(7), b = BoardRules::SeededDraw(7), c = BoardRules::SeededDraw(8);
  bool differs = false;
  for (int i = 0; i < 64; ++i) {
    const int x = a();
    EXPECT_EQ(x, b());
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 7);
    // Once a difference is found, the short circuit stops drawing from c. Until then all three
    // sources advance together, so draws with the same position are compared.
    differs = differs || x != c();
  }
  EXPECT_TRUE(differs);
  // A fixed source makes the result exact: 7 * 45 = 315, the largest arrow angle.
  const BoardRules::AngleDraw seven = [] { return 7; };
  EXPECT_EQ(BoardRules::RandomAngle(seven), 315);
}

}  // namespace
