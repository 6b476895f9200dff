// Candidate levels, each built backwards from its goal around one or more ideas.
#pragma once

#include <cstdint>
#include <random>

#include "tools/levels/Rules.h"

namespace levels {

// What a candidate is built to show.
struct Recipe {
  int taps = 4;          // reverse taps undone from the goal
  int spare = 0;         // random arrows after the planned ones
  bool wrap = false;     // prefer moves that wrap around an edge
  bool skip = false;     // put one arrow in the plan's way, so a skip pays off
  bool limit = false;    // pile the taps on one column, towards the +-20 limits
  int piles = 1;         // with `limit`: the columns the taps pile on
  bool keepArrow = false;  // the first arrow looks useless: no tap under it comes closer
  int shape = -1;        // freestyle: the target shape (index into the shapes), -1 for none
  int amplitude = 0;     // freestyle: the shape's height
};

// The number of freestyle target shapes.
int ShapeCount();

// Builds a candidate from a recipe, or returns false when the draw failed; the thresholds are
// left to the caller. Deterministic for a given random engine state.
bool BuildCandidate(const Recipe& recipe, std::mt19937_64& rng, Puzzle& out);

// The star thresholds for a level whose shortest win takes `shortest` taps: the first star
// goes after shortest + margin moves, the others later.
std::array<int, 3> Thresholds(int shortest, int margin);

}  // namespace levels
