// Exhaustive searches over a level's opening arrows: shortest wins, counts of wins, open first taps.
#pragma once

#include <functional>

#include "tools/levels/Rules.h"

namespace levels {

// Which option (a cell, or kSkip) may be taken at a step of the arrows; empty allows every tap.
using Allowed = std::function<bool(int step, int option)>;

struct SearchLimits {
  int budget = 0;            // most moves the win may take
  const Allowed* allowed = nullptr;
};

// Fewest taps that win from `from`, tapping under arrows[first], arrows[first + 1] ... (skips
// only where `allowed` permits one); -1 when no win within the budget and the arrows.
int ShortestWin(const Board& from, const Board& goal, const std::vector<int>& arrows, int first,
                const SearchLimits& limits);

// Whether some win within the budget exists: a depth-first search that tries the taps that
// bring the board closest to the goal first and stops at the first win (the checker's proof).
bool WinExists(const Board& from, const Board& goal, const std::vector<int>& arrows, const SearchLimits& limits);

// Fewest moves of a win over the opening arrows when any arrow may be skipped, if fewer than
// `bound`; -1 otherwise.
int ShortestWinWithSkips(const Puzzle& puzzle, int bound);

struct WinCount {
  double sequences = 0;  // distinct tap sequences that win (a win ends the level); saturates at 1e18
  double chance = 0;     // chance that uniformly random taps win so
};

// The wins within `budget` taps of the opening arrows, choosing among the options `allowed`
// leaves open (every tap when empty).
WinCount CountWins(const Puzzle& puzzle, int budget, const Allowed& allowed = {});

// Fewest moves that wrap around an edge in any win within `budget` taps of the opening
// arrows; -1 when there is no such win.
int FewestWraps(const Puzzle& puzzle, int budget);

// The share of the most-tapped cell in a shortest win of `shortest` taps over the opening
// arrows: of the shortest wins, the search keeps at each board the one that spreads its taps
// most so far; 0 when there is no such win.
double TopShare(const Puzzle& puzzle, int shortest);

// Share of the open first options after which a three-star win with the opening arrows stays open.
double KeepShare(const Puzzle& puzzle, const Allowed& allowed = {});

}  // namespace levels
