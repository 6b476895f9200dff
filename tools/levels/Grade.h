// The grading of one level: solver figures, model players and the difficulty made from them.
#pragma once

#include <string>

#include "tools/levels/Players.h"

namespace levels {

struct Grade {
  int shortest = -1;          // fewest taps that win with the opening arrows only
  int shortestWithSkips = -1; // fewest moves when arrows of the opening may be skipped
  int fewestWraps = -1;       // fewest wrapped moves in a three-star win (-1: no such win)
  double threeStarWins = 0;   // distinct tap sequences that win with three stars in the opening
  double keepShare = 0;       // share of first taps that keep a three-star win open
  double luck = 0;            // -log10 of the chance that random taps win with three stars
  int peak = 0;               // the largest |height| at the start
  PlayerRates greedy, planner;
  double difficulty = 0;      // 0 (trivial) .. 100, see DifficultyOf

  bool WrapOnly() const;  // every three-star win leans on moves that wrap around an edge
  bool SkipPays() const { return shortestWithSkips >= 0 && (shortest < 0 || shortestWithSkips < shortest); }
  int Spare(const Puzzle& p) const { return shortest < 0 ? 0 : static_cast<int>(p.opening.size()) - shortest; }
  bool NearLimit() const { return peak >= 13; }
  std::string Ideas(const Puzzle& p) const;  // the level's ideas as short words
};

// Grades a level: the exhaustive figures over the opening arrows, then `seeds` plays of each
// model player (seeds 1 .. seeds of the random arrows after the opening).
Grade GradeLevel(const Puzzle& puzzle, int seeds);

// The difficulty score, explained where it is defined.
double DifficultyOf(const Grade& grade);

}  // namespace levels
