// The hint's solver: the next step of a shortest win from a puzzle state, over the arrows it knows.
#pragma once

#include "puzzle/PuzzleState.h"

namespace BoardRules {

// One step of a win: a tap on a cell, or a skip.
struct HintStep {
  enum class Kind { None, Tap, Skip } kind = Kind::None;  // None: no win over the known arrows
  int cell = -1;  // the cell to tap (index in COLUMN_ORDER)
  int taps = 0;   // taps of the whole win from here
};

// The first step of a win with the fewest taps from `state`, using the arrows on show and
// queued, in turn, and at most `skips` skips (they cost no move). The fewest taps keep every
// star that any win keeps; where none keeps the current star, it is still the shortest win.
HintStep NextStepOfShortestWin(const PuzzleState& state, int skips);

}  // namespace BoardRules
