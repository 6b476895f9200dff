// The hint's check of line sums: whether the known arrows can still bring the board's line sums
// to the targets'.
#pragma once

#include <array>
#include <vector>

#include "puzzle/BoardRules.h"

namespace BoardRules::internal {

// The board is a 3 × 3 torus on which a tap moves one unit by its arrow's step (row and column
// offsets, coded 3·dr + dc). A step keeps the sums of the lines along it and moves a unit to the
// next (+) or previous (−) line of each other family of parallel lines; the order of the taps
// changes none of that.
class HintLines {
 public:
  static constexpr int FAMILIES = 4;
  static constexpr int STEPS = 9;

  HintLines() = default;
  // From the cell each tap raises, per arrow.
  explicit HintLines(const std::vector<std::array<int, CELLS>>& raised);
  // Whether, the limits aside, the arrows from `arrow` on can bring every family's line sums
  // to the targets' with exactly `taps` taps and at most `skips` skips. Always true when the
  // arrows are no such steps.
  bool CanMeet(const Board& b, const Board& targets, int arrow, int taps, int skips) const;

 private:
  std::array<std::array<int, CELLS>, FAMILIES> line_{};    // each cell's line per family
  std::array<std::array<int, STEPS>, FAMILIES> moveOf_{};  // a step per family: 0 +, 1 −, 2 along
  std::vector<int> step_;                                  // per arrow
  // The steps of the arrows before each index, and their moves per family; empty when the
  // arrows are no such steps.
  std::vector<std::array<int, STEPS>> steps_;
  std::vector<std::array<std::array<int, 3>, FAMILIES>> moves_;
};

}  // namespace BoardRules::internal
