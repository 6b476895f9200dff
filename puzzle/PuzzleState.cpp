// The puzzle state's changes: a tap, a skip and an undo.
#include "puzzle/PuzzleState.h"

#include <utility>

namespace BoardRules {

// Keeps a level's play state together with its undo history. Tap and Skip push a full copy of the
// heights and the arrow sequence before changing either, and Undo puts the latest copy back. An
// ended level refuses taps and skips, yet a lost one can still be undone; a won one cannot.
PuzzleState::PuzzleState(Board heights, Board targets, const std::vector<std::int32_t>& levelArrows, AngleDraw draw,
                         int skips)
    : heights_(heights), targets_(targets), arrows_(levelArrows, std::move(draw)), skips_(skips) {}

TapResult PuzzleState::Tap(int cell) {
  TapResult result;
  if (Ended()) return result;
  result.made = true;
  ++changes_;
  // Pushed before the move limit is checked, so that a losing move that uses no arrow can be
  // undone too.
  history_.push_back({heights_, arrows_, false});
  result.moveNumber = ++moves_;
  if (MovesExhausted(moves_)) {
    result.move.loss = loss_ = Loss::Moves;
    return result;
  }
  result.angle = arrows_.Use();
  result.move = ApplyMove(heights_, cell, result.angle, targets_, moves_);
  loss_ = result.move.loss;
  won_ = result.move.won;
  return result;
}

bool PuzzleState::Skip(std::int32_t* used) {
  if (Ended() || skips_ <= 0) return false;
  ++changes_;
  history_.push_back({heights_, arrows_, true});
  --skips_;
  const std::int32_t angle = arrows_.Use();
  if (used) *used = angle;
  return true;
}

bool PuzzleState::SpendSkip() {
  if (Ended() || skips_ <= 0) return false;
  --skips_;
  return true;
}

bool PuzzleState::Undo() {
  if (won_ || history_.empty()) return false;
  ++changes_;
  Step& last = history_.back();
  heights_ = last.heights;
  arrows_ = std::move(last.arrows);
  // A skip never raised moves_, so each kind of step gives back just the counter it changed.
  if (last.skipped) ++skips_;
  else --moves_;
  loss_ = Loss::None;
  history_.pop_back();
  return true;
}

}  // namespace BoardRules
