// The move rules as the level tools see them: boards, the raised neighbour, a tap and the win.
// Read from the game's rules core (puzzle/BoardRules), so the tools and the game cannot
// disagree; kept as small inline pieces because the searches run them billions of times.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace levels {

constexpr int kCells = 9;
constexpr int kAngleCount = 8;
constexpr int kLimit = 20;      // a column that reaches -20 or 20 loses the level
constexpr int kMaxMoves = 1000; // the 1000th move loses the level
constexpr int kSkip = kCells;   // the option that passes an arrow without a move

using Board = std::array<std::int32_t, kCells>;  // heights in COLUMN_ORDER

// A level as the tools grade it: start, goal, opening arrows (as angle indices 0..7) and thresholds.
struct Puzzle {
  int number = 0;
  bool freestyle = false;
  Board start{};
  Board goal{};  // zeros without a map
  std::vector<int> opening;
  std::array<int, 3> loseStarAt{};
};

// The angle in degrees of an angle index, and back (-1 for an angle outside the eight).
int AngleDegrees(int index);
int AngleIndex(int degrees);

// The cell that rises when `cell` is tapped under angle index `angle` (the game's move table).
int Raised(int cell, int angle);
// Whether that move wraps around an edge of the board.
bool Wraps(int cell, int angle);

// The cell tag ("2:0") of a COLUMN_ORDER index, and back.
const std::string& CellTag(int cell);
int CellIndex(const std::string& tag);

// A tap: lowers `cell`, raises its neighbour; false when either column reaches a limit (a loss).
inline bool Tap(Board& board, int cell, int angle) {
  const int up = Raised(cell, angle);
  return --board[cell] > -kLimit && ++board[up] < kLimit;
}

// Total height above the goal: every tap lowers it by at most one, so it bounds the moves left.
inline int Excess(const Board& board, const Board& goal) {
  int e = 0;
  for (int i = 0; i < kCells; ++i) e += board[i] > goal[i] ? board[i] - goal[i] : 0;
  return e;
}

// Sum of |height - target|: what the greedy player lowers.
inline int Distance(const Board& board, const Board& goal) {
  int d = 0;
  for (int i = 0; i < kCells; ++i) d += board[i] > goal[i] ? board[i] - goal[i] : goal[i] - board[i];
  return d;
}

// A board packed into one key (heights stay within -20..20).
inline std::uint64_t Key(const Board& board) {
  std::uint64_t k = 0;
  for (std::int32_t h : board) k = (k << 6) | static_cast<std::uint64_t>(h + 32);
  return k;
}

// Stars kept by a win in `moves` moves: one is lost at each threshold the count reaches.
inline int StarsFor(int moves, const std::array<int, 3>& loseStarAt) {
  int stars = 3;
  for (int t : loseStarAt)
    if (t > 0 && moves >= t) --stars;
  return stars;
}

// The most taps a three-star win may take within the opening arrows.
inline int ThreeStarBudget(const Puzzle& p) {
  const int opening = static_cast<int>(p.opening.size());
  return p.loseStarAt[0] - 1 < opening ? p.loseStarAt[0] - 1 : opening;
}

}  // namespace levels
