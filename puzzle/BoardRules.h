// The puzzle's rules without the engine: the board, the move table, a move with its loss or
// win, the limits, and the order of the arrow angles. The board controller, the level checker
// and the level tools all play by these.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Constants.h"

namespace BoardRules {

inline constexpr std::int32_t LOW_LIMIT = -20;  // a lowered column that reaches it loses
inline constexpr std::int32_t HIGH_LIMIT = 20;  // a raised column that reaches it loses
inline constexpr int MOVE_LIMIT = 1000;         // the move of this number loses before it is made
inline constexpr std::size_t CELLS = 9;
inline constexpr std::array<std::int32_t, 8> ANGLES{0, 45, 90, 135, 180, 225, 270, 315};
inline constexpr std::size_t ROW_ARROWS = 4;  // arrows in the row, the current one included
inline constexpr int TOP_UP_LIMIT = 5;        // the top-up draws while k <= TOP_UP_LIMIT - queued

// Heights (or targets) indexed in the order of Constants::COLUMN_ORDER.
using Board = std::array<std::int32_t, CELLS>;

// One row of the move table: the tapped cell and the cell raised under each angle of ANGLES.
struct MoveRow {
  const std::string* tapped;
  std::array<const std::string*, 8> raised;
};

// The move table as its 72 explicit entries, rows in the order COL00 … COL22.
inline constexpr std::array<MoveRow, CELLS> MOVE_TABLE{{
    {&Constants::COL00, {&Constants::COL02, &Constants::COL22, &Constants::COL20, &Constants::COL21,
                         &Constants::COL01, &Constants::COL11, &Constants::COL10, &Constants::COL12}},
    {&Constants::COL01, {&Constants::COL00, &Constants::COL20, &Constants::COL21, &Constants::COL22,
                         &Constants::COL02, &Constants::COL12, &Constants::COL11, &Constants::COL10}},
    {&Constants::COL02, {&Constants::COL01, &Constants::COL21, &Constants::COL22, &Constants::COL20,
                         &Constants::COL00, &Constants::COL10, &Constants::COL12, &Constants::COL11}},
    {&Constants::COL10, {&Constants::COL12, &Constants::COL02, &Constants::COL00, &Constants::COL01,
                         &Constants::COL11, &Constants::COL21, &Constants::COL20, &Constants::COL22}},
    {&Constants::COL11, {&Constants::COL10, &Constants::COL00, &Constants::COL01, &Constants::COL02,
                         &Constants::COL12, &Constants::COL22, &Constants::COL21, &Constants::COL20}},
    {&Constants::COL12, {&Constants::COL11, &Constants::COL01, &Constants::COL02, &Constants::COL00,
                         &Constants::COL10, &Constants::COL20, &Constants::COL22, &Constants::COL21}},
    {&Constants::COL20, {&Constants::COL22, &Constants::COL12, &Constants::COL10, &Constants::COL11,
                         &Constants::COL21, &Constants::COL01, &Constants::COL00, &Constants::COL02}},
    {&Constants::COL21, {&Constants::COL20, &Constants::COL10, &Constants::COL11, &Constants::COL12,
                         &Constants::COL22, &Constants::COL02, &Constants::COL01, &Constants::COL00}},
    {&Constants::COL22, {&Constants::COL21, &Constants::COL11, &Constants::COL12, &Constants::COL10,
                         &Constants::COL20, &Constants::COL00, &Constants::COL02, &Constants::COL01}},
}};

// Index of a cell tag in COLUMN_ORDER, or -1 when the text names no cell.
int CellIndex(std::string_view tag);
// The tag of the cell at `index` of COLUMN_ORDER; throws std::out_of_range outside 0 … 8.
const std::string& CellTag(int index);
// Index of an angle in ANGLES, or -1 when it is no arrow angle.
int AngleIndex(std::int32_t angle);
// The cell (index) raised by a tap on `cell` under `angle`; throws std::out_of_range for a
// cell outside the board or an angle outside ANGLES.
int RaisedCell(int cell, std::int32_t angle);
// The same by cell tag.
const std::string& RaisedTag(std::string_view tag, std::int32_t angle);

// The ways to lose, in the order the game checks a move: the moves run out before any height
// changes, then the lowered column, then the raised one.
enum class Loss { None, Moves, Ground, TooHigh };
// The lost panel's message for a loss in the current language ("" for none).
std::string_view LossMessage(Loss loss);
// Whether the move of this number (the first move is 1) runs out of moves.
constexpr bool MovesExhausted(int moveNumber) { return moveNumber >= MOVE_LIMIT; }
// Whether a lowered column of this height has lost.
constexpr bool ReachedGround(std::int32_t height) { return height <= LOW_LIMIT; }
// Whether a raised column of this height has lost.
constexpr bool ReachedTop(std::int32_t height) { return height >= HIGH_LIMIT; }
// The place of height `height`'s number among the numbers of LOW_LIMIT … HIGH_LIMIT.
constexpr std::size_t NumberIndex(std::int32_t height) { return std::size_t(height - LOW_LIMIT); }

// What one tap did: the cells changed, the one loss (if any) and whether it won.
struct MoveResult {
  int lowered = -1;
  int raised = -1;
  Loss loss = Loss::None;
  bool won = false;  // never together with a loss
};
// Plays the tap on `cell` under `angle` as move number `moveNumber`: the last move loses and
// changes nothing; otherwise the cell goes down by one and its neighbour up by one, the first
// limit reached loses, and without a loss the board is won when it equals `targets`.
MoveResult ApplyMove(Board& board, int cell, std::int32_t angle, const Board& targets, int moveNumber = 1);
// Whether every height equals its target.
bool IsWon(const Board& heights, const Board& targets);
// A level's start heights (nine, in COLUMN_ORDER); throws std::invalid_argument otherwise.
Board FromColumns(const std::vector<std::int32_t>& columns);
// A level's targets: its nine map numbers, or 0 everywhere without a map.
Board Targets(const std::vector<std::int8_t>& mapNumbers);
// The board of a map from cell tag to height (anything with at(tag)).
template <class CellHeights>
Board FromCells(const CellHeights& cells) {
  Board board{};
  for (std::size_t i = 0; i < CELLS; ++i) board[i] = cells.at(CellTag(int(i)));
  return board;
}

// The tutorial script a level runs: normal levels 1, 4 and 7 and freestyle level 1.
enum class Tutorial { None, NormalOne, NormalFour, NormalSeven, FreestyleOne };
constexpr Tutorial TutorialOf(bool freestyle, int level) {
  if (freestyle) return level == 1 ? Tutorial::FreestyleOne : Tutorial::None;
  return level == 1   ? Tutorial::NormalOne
         : level == 4 ? Tutorial::NormalFour
         : level == 7 ? Tutorial::NormalSeven
                      : Tutorial::None;
}
// Whether a level's skip button takes presses of its own: normal levels from 8 on, freestyle
// levels from 2 on (level seven's script opens it for one skip).
constexpr bool SkipsOpen(bool freestyle, int level) { return freestyle ? level != 1 : level >= 8; }
// Whether a won level's result leaves the skip button usable: every freestyle level, and the
// normal levels from the skip tutorial (7) on.
constexpr bool SkipsOpenAfterWin(bool freestyle, int level) { return freestyle || level >= 7; }

// A source of uniform integers 0 … 7, one per random arrow angle.
using AngleDraw = std::function<int()>;
// The engine's generator for a seed: the same draws as the game run with that seed.
AngleDraw SeededDraw(unsigned seed);
// One random arrow angle from the source.
std::int32_t RandomAngle(const AngleDraw& draw);
// The queue at a level's start: the level's list, then the top-up.
std::deque<std::int32_t> FillQueue(const std::vector<std::int32_t>& levelList, const AngleDraw& draw);
// The next angle of the queue; a random one when the queue has run dry.
std::int32_t TakeAngle(std::deque<std::int32_t>& queue, const AngleDraw& draw);
// Uses the arrow showing `shown`: it takes the next queued angle and one random angle joins
// the queue. Returns the angle that was used.
std::int32_t UseArrow(std::int32_t& shown, std::deque<std::int32_t>& queue, const AngleDraw& draw);

// The row of arrows as the rules see it: the current angle first, then the three waiting.
class ArrowSequence {
 public:
  // Fills the queue for the level and deals the four arrows, current first.
  ArrowSequence(const std::vector<std::int32_t>& levelList, AngleDraw draw);
  // The angle a tap or skip would use now.
  std::int32_t Current() const { return row_[current_]; }
  // The four angles from the current one to the last in line.
  std::array<std::int32_t, ROW_ARROWS> Row() const;
  // Uses the current arrow (a move or a skip); returns its angle.
  std::int32_t Use();
  // The angles still queued.
  const std::deque<std::int32_t>& Queue() const { return queue_; }
  // The angle of the arrow dealt `slot`-th (0 … 3: D, C, B, A), which a use gives its next angle.
  std::int32_t Dealt(std::size_t slot) const { return row_.at(slot); }
  // Which slot is current (0 … 3); an undo brings back an earlier one.
  std::size_t CurrentSlot() const { return current_; }

 private:
  AngleDraw draw_;
  // Every angle drawn at random in this level, shared by the copies an undo keeps, and how many
  // of them this copy has used: a copy brought back draws the same angles again.
  std::shared_ptr<std::vector<int>> draws_ = std::make_shared<std::vector<int>>();
  std::size_t drawsUsed_ = 0;
  std::deque<std::int32_t> queue_;
  std::array<std::int32_t, ROW_ARROWS> row_{};  // in dealing order D, C, B, A
  std::size_t current_ = 0;
};

}  // namespace BoardRules
