// The puzzle state's two changes: a tap and a skip.
#include "puzzle/PuzzleState.h"

#include <utility>

namespace BoardRules {

PuzzleState::PuzzleState(Board heights, Board targets, const std::vector<std::int32_t>& levelArrows, AngleDraw draw,
                         int skips)
    : heights_(heights), targets_(targets), arrows_(levelArrows, std::move(draw)), skips_(skips) {}

TapResult PuzzleState::Tap(int cell) {
  TapResult result;
  if (Ended()) return result;
  result.made = true;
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
  --skips_;
  const std::int32_t angle = arrows_.Use();
  if (used) *used = angle;
  return true;
}

}  // namespace BoardRules
