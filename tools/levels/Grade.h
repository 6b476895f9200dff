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
  double topShare = 0;        // the most-tapped cell's share of a shortest win (see TopShare)
  int peak = 0;               // the largest |height| at the start
  int tall = 0;               // columns starting 13 or more from 0
  bool uselessFirst = false;  // no tap under the first arrow comes closer to the goal
  bool keepArrow = false;     // ... and yet skipping it loses the third star
  bool tutorial = false;      // a tutorial script decides the play
  int skips = 0;              // skips the careful player holds (SkipsHeld)
  PlayerRates greedy, planner, careful, glance;
  double difficulty = 0;      // 0 (trivial) .. 100, see DifficultyOf

  bool WrapOnly() const;  // every three-star win leans on moves that wrap around an edge
  bool SkipPays() const { return shortestWithSkips >= 0 && (shortest < 0 || shortestWithSkips < shortest); }
  int Spare(const Puzzle& p) const { return shortest < 0 ? 0 : static_cast<int>(p.opening.size()) - shortest; }
  bool NearLimit() const { return peak >= 13; }
  bool Twin() const { return tall >= 2; }  // two or more columns near the limits
  // The careful player three-stars at least half of its plays (tutorials follow their script).
  bool CarefulEnough() const { return tutorial || careful.threeStars >= 0.5; }
  std::string Ideas(const Puzzle& p) const;  // the level's ideas as short words
};

// Grades a level: the exhaustive figures over the opening arrows, then `seeds` plays of each
// model player (seeds 1 .. seeds of the random arrows after the opening).
Grade GradeLevel(const Puzzle& puzzle, int seeds);

// The difficulty score, explained where it is defined.
double DifficultyOf(const Grade& grade);

}  // namespace levels
