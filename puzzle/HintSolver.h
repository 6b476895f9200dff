// The hint's solver: the next step of a shortest win from a puzzle state, over the arrows it knows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/HintLines.h"
#include "puzzle/PuzzleState.h"

namespace BoardRules {

// One step of a win: a tap on a cell, or a skip.
struct HintStep {
  enum class Kind { None, Tap, Skip } kind = Kind::None;  // None: no win over the known arrows
  int cell = -1;  // the cell to tap (index in COLUMN_ORDER)
  int taps = 0;   // taps of the whole win from here
};

namespace internal {
class FailedTable;
}

// The search for the first step of a win with the fewest taps from a state, using the arrows
// on show and queued, in turn, and at most `skips` skips (they cost no move). The fewest taps
// keep every star that any win keeps; where none keeps the current star, it is still the
// shortest win. It runs in slices of nodes, so that a frame never waits for all of it.
class HintSearch {
 public:
  HintSearch(const PuzzleState& state, int skips);
  ~HintSearch();
  // Searches up to `nodes` more nodes; true once the answer is known.
  bool Run(long nodes);
  // The answer once Run returned true: the step, or None without a win over the known arrows.
  const HintStep& Result() const { return result_; }
  // Nodes searched so far.
  long Nodes() const { return nodes_; }

 private:
  enum class Entered { Won, Failed, Pushed };
  struct Frame {
    Board board;
    int need, arrow, taps, skips;
    int next;  // the next branch: cells 0 … 8, then the skip, then done
    std::uint64_t key;
  };
  Board targets_, from_;
  int skips_;
  std::vector<std::int32_t> arrows_;
  std::vector<std::array<int, CELLS>> raised_;  // the cell each tap raises, per arrow
  internal::HintLines lines_;
  // (board, arrow, skips left) -> the most taps with which it was found to have no win; kept
  // from one depth to the next, since what had no win within some taps has none within fewer.
  std::unique_ptr<internal::FailedTable> failed_;
  std::vector<Frame> stack_;
  int depth_ = 0;  // the taps of the depth being searched
  long nodes_ = 0;
  bool done_ = false;
  HintStep result_;

  // A tap takes one unit off one cell and puts it on another, so it closes at most one unit
  // of what stands above the targets.
  int LeastTaps(const Board& b) const;
  // Exact and never 0: nine heights of 6 bits (1 … 41), the arrow in 6 bits, the skips in 4.
  static std::uint64_t Key(const Board& b, int arrow, int skips);
  // Takes a node in: won, cut, or pushed to be searched.
  Entered Enter(const Board& b, int need, int arrow, int taps, int skips);
};

// The first step of a shortest win from `state` with at most `skips` skips, searched at once.
HintStep NextStepOfShortestWin(const PuzzleState& state, int skips);

}  // namespace BoardRules
