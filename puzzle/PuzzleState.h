// One level's puzzle state: heights, targets, the arrow row and its queue, moves, skips, and the
// loss or win. Only Tap, Skip and Undo change it, and each says what happened, for the board and
// the counters to draw.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/BoardRules.h"

namespace BoardRules {

// What one tap did.
struct TapResult {
  bool made = false;      // false: the level had ended and the tap changed nothing
  int moveNumber = 0;     // the number of this move (the first is 1), counted even when it loses unplayed
  std::int32_t angle = 0; // the arrow used; none when the moves ran out
  MoveResult move;        // the cells changed, the loss, the win
};

class PuzzleState {
 public:
  // A level at its start: heights and targets in COLUMN_ORDER, the level's opening arrows (the
  // row is dealt from `draw` now), and the skips held.
  PuzzleState(Board heights, Board targets, const std::vector<std::int32_t>& levelArrows, AngleDraw draw,
              int skips = 0);

  // A tap on `cell` (index in COLUMN_ORDER): counts the move; the 1000th loses before anything
  // else changes; otherwise uses the current arrow and plays the move by ApplyMove.
  TapResult Tap(int cell);
  // Spends a skip on the current arrow; false (nothing changes) when none is held or the level
  // has ended. Returns the angle passed over through `used`.
  bool Skip(std::int32_t* used = nullptr);
  // Takes back the last tap or skip: heights, arrows (the same ones come again), moves, the
  // skip it spent, and a loss it caused. False (nothing changes) at the start or once won.
  bool Undo();
  // How many taps and skips an undo can take back.
  int UndoDepth() const { return int(history_.size()); }
  // Spends a skip on a hint: no arrow is used and no undo gives it back. False (nothing
  // changes) when none is held or the level has ended.
  bool SpendSkip();
  // Counts the taps, skips and undos made: what was worked out from the state holds while it
  // is unchanged.
  int Changes() const { return changes_; }
  // The skips held are set at the level's start, once the progress is read.
  void SetStartSkips(int skips) { skips_ = skips; }
  // A watched rewarded video: the ones digit of the skips held becomes 3.
  void VideoWatched() { skips_ = skips_ / 10 * 10 + 3; }

  const Board& Heights() const { return heights_; }
  const Board& Targets() const { return targets_; }
  std::int32_t Height(int cell) const { return heights_[std::size_t(cell)]; }
  std::int32_t Target(int cell) const { return targets_[std::size_t(cell)]; }
  const ArrowSequence& Arrows() const { return arrows_; }
  int Moves() const { return moves_; }
  int Skips() const { return skips_; }
  Loss LossKind() const { return loss_; }
  bool Won() const { return won_; }
  // Whether the level has been lost or won: no tap or skip changes it any more.
  bool Ended() const { return loss_ != Loss::None || won_; }

 private:
  Board heights_, targets_;
  ArrowSequence arrows_;
  int moves_ = 0;
  int skips_ = 0;
  Loss loss_ = Loss::None;
  bool won_ = false;
  int changes_ = 0;
  // What each tap or skip changed, latest last.
  struct Step {
    Board heights;
    ArrowSequence arrows;
    bool skipped;
  };
  std::vector<Step> history_;
};

}  // namespace BoardRules
