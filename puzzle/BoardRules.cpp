// The puzzle's rules: cells, the move table lookup, a move, win and loss, the arrow angles.
#include "puzzle/BoardRules.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <utility>

#include "data/Texts.h"

namespace BoardRules {

namespace {

// raised[cell][angle index] as board indices, derived once from MOVE_TABLE.
const std::array<std::array<int, ANGLES.size()>, CELLS>& RaisedIndices() {
  // The table is built on the first call and kept, so later lookups are two array reads instead of
  // repeated tag comparisons.
  static const auto table = [] {
    std::array<std::array<int, ANGLES.size()>, CELLS> out{};
    // Rows are filed under the index of their tapped tag, so MOVE_TABLE and COLUMN_ORDER may list
    // the cells in different orders. Every tag in the table must occur in COLUMN_ORDER, since a -1
    // from CellIndex would become a huge index here.
    for (const MoveRow& row : MOVE_TABLE)
      for (std::size_t a = 0; a < ANGLES.size(); ++a)
        out[std::size_t(CellIndex(*row.tapped))][a] = CellIndex(*row.raised[a]);
    return out;
  }();
  return table;
}

}  // namespace

int CellIndex(std::string_view tag) {
  for (std::size_t i = 0; i < CELLS; ++i)
    if (Constants::COLUMN_ORDER[i] == tag) return int(i);
  return -1;
}

const std::string& CellTag(int index) {
  if (index < 0 || std::size_t(index) >= CELLS) throw std::out_of_range("no cell " + std::to_string(index));
  return Constants::COLUMN_ORDER[std::size_t(index)];
}

int AngleIndex(std::int32_t angle) {
  for (std::size_t a = 0; a < ANGLES.size(); ++a)
    if (ANGLES[a] == angle) return int(a);
  return -1;
}

int RaisedCell(int cell, std::int32_t angle) {
  const int a = AngleIndex(angle);
  // A -1 from either lookup is rejected before the casts, so an unknown tag coming through
  // RaisedTag throws here.
  if (cell < 0 || std::size_t(cell) >= CELLS || a < 0)
    throw std::out_of_range("no move for cell " + std::to_string(cell) + " at " + std::to_string(angle));
  // Tapping COL00 at 45 gives angle index 1, and the second entry of its row raises COL22.
  return RaisedIndices()[std::size_t(cell)][std::size_t(a)];
}

const std::string& RaisedTag(std::string_view tag, std::int32_t angle) {
  return CellTag(RaisedCell(CellIndex(tag), angle));
}

std::string_view LossMessage(Loss loss) {
  switch (loss) {
    case Loss::Moves:
      return Texts::Get(TextId::LostMoves);
    case Loss::Ground:
      return Texts::Get(TextId::LostGround);
    case Loss::TooHigh:
      return Texts::Get(TextId::LostTooHigh);
    case Loss::None:
      break;
  }
  return "";
}

MoveResult ApplyMove(Board& board, int cell, std::int32_t angle, const Board& targets, int moveNumber) {
  MoveResult result;
  // Tested before the table lookup, so a move that has run out returns with both cells at -1 and
  // the board as it was. Move 999 is still played, move 1000 is not.
  if (MovesExhausted(moveNumber)) {
    result.loss = Loss::Moves;
    return result;
  }
  // The lookup can throw, so it comes before the first height changes and a bad cell or angle
  // leaves the board intact.
  result.raised = RaisedCell(cell, angle);
  result.lowered = cell;
  // No row of the table raises its own tapped cell, so a move keeps the sum of all heights
  // constant.
  ++board[std::size_t(result.raised)];
  --board[std::size_t(result.lowered)];
  // The lowered column has precedence: a move that takes one column from -19 to -20 and the other
  // from 19 to 20 reports Ground. A win is only looked for when neither limit is reached.
  if (ReachedGround(board[std::size_t(result.lowered)]))
    result.loss = Loss::Ground;
  else if (ReachedTop(board[std::size_t(result.raised)]))
    result.loss = Loss::TooHigh;
  else
    result.won = IsWon(board, targets);
  return result;
}

bool IsWon(const Board& heights, const Board& targets) { return heights == targets; }

Board FromColumns(const std::vector<std::int32_t>& columns) {
  if (columns.size() != CELLS)
    throw std::invalid_argument("a level holds " + std::to_string(columns.size()) + " heights, not 9");
  Board board{};
  for (std::size_t i = 0; i < CELLS; ++i) board[i] = columns[i];
  return board;
}

Board Targets(const std::vector<std::int8_t>& mapNumbers) {
  Board board{};
  if (mapNumbers.empty()) return board;
  if (mapNumbers.size() != CELLS)
    throw std::invalid_argument("a map holds " + std::to_string(mapNumbers.size()) + " numbers, not 9");
  for (std::size_t i = 0; i < CELLS; ++i) board[i] = mapNumbers[i];
  return board;
}

AngleDraw SeededDraw(unsigned seed) {
  // Copies of the returned function share this one generator, so drawing through one copy advances
  // them all.
  auto rng = std::make_shared<std::mt19937>(seed);
  // A fresh distribution per draw, as the engine's random range makes one per call.
  return [rng] { return std::uniform_int_distribution<int>(0, int(ANGLES.size()) - 1)(*rng); };
}

// A draw of 3 gives 135; draws 0 to 7 cover exactly the entries of ANGLES.
std::int32_t RandomAngle(const AngleDraw& draw) { return draw() * 45; }

// A list of three angles gets two draws and ends at five; a list of five gets one and ends at six;
// from six on nothing is added. An empty list ends at three.
std::deque<std::int32_t> FillQueue(const std::vector<std::int32_t>& levelList, const AngleDraw& draw) {
  std::deque<std::int32_t> queue(levelList.begin(), levelList.end());
  // The count is read again on every test, so each draw shortens the loop by one.
  for (int k = 0; k <= TOP_UP_LIMIT - int(queue.size()); ++k) queue.push_back(RandomAngle(draw));
  return queue;
}

std::int32_t TakeAngle(std::deque<std::int32_t>& queue, const AngleDraw& draw) {
  // Levels are expected to list at least three angles; with fewer the queue can run dry.
  if (queue.empty()) return RandomAngle(draw);
  const std::int32_t angle = queue.front();
  queue.pop_front();
  return angle;
}

std::int32_t UseArrow(std::int32_t& shown, std::deque<std::int32_t>& queue, const AngleDraw& draw) {
  const std::int32_t used = shown;
  // The front is taken before the new angle joins the back, so the queue keeps its length. When it
  // is empty, this costs two draws and leaves one angle queued.
  shown = TakeAngle(queue, draw);
  queue.push_back(RandomAngle(draw));
  return used;
}

ArrowSequence::ArrowSequence(const std::vector<std::int32_t>& levelList, AngleDraw draw)
    : draw_(std::move(draw)), queue_(FillQueue(levelList, draw_)) {
  // The opening draws go straight to draw_ and are not recorded in draws_, which holds only those
  // made by Use.
  for (std::int32_t& angle : row_) angle = TakeAngle(queue_, draw_);
}

std::array<std::int32_t, ROW_ARROWS> ArrowSequence::Row() const {
  std::array<std::int32_t, ROW_ARROWS> out{};
  // With current_ at 2 the slots are read in the order 2, 3, 0, 1.
  for (std::size_t i = 0; i < ROW_ARROWS; ++i) out[i] = row_[(current_ + i) % ROW_ARROWS];
  return out;
}

std::int32_t ArrowSequence::Use() {
  // A new number is drawn only when this copy has used up the shared record. If three were drawn
  // and a copy that had used one is brought back, its next two uses read entries 1 and 2 before
  // anything new is drawn.
  const AngleDraw replay = [this] {
    if (drawsUsed_ == draws_->size()) draws_->push_back(draw_());
    return (*draws_)[drawsUsed_++];
  };
  // The used slot is refilled in place and then current_ moves on, which makes that slot the last
  // in line.
  const std::int32_t used = UseArrow(row_[current_], queue_, replay);
  current_ = (current_ + 1) % ROW_ARROWS;
  return used;
}

}  // namespace BoardRules
