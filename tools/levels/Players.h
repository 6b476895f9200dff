// Model players: a greedy one that looks at the current arrow, planners that look further.
#pragma once

#include <cstdint>

#include "puzzle/BoardRules.h"

#include "tools/levels/Search.h"

namespace levels {

// The arrows of one play in the order they are used: the game's own arrow sequence with the
// engine's generator for `seed` (the opening, the top-up, then one random angle per arrow used).
class ArrowStream {
 public:
  ArrowStream(const std::vector<int>& opening, std::uint32_t seed);
  // The angle index of the arrow `i` places from the start.
  int At(std::size_t i);

 private:
  std::vector<int> arrows_;
  BoardRules::ArrowSequence sequence_;
};

struct PlayResult {
  bool won = false;  // won before the last star was lost
  int moves = 0;
  int stars = 0;
};

// Greedy: the tap that most lowers Σ|height − target| under the current arrow, taps only.
// Planner: every tap sequence over the four arrows on screen, taps only.
// Careful: the planner with the skips a player holds at the level, spent only where the plan
// over the four arrows gets better for it.
// Glance: the careful player seeing only the current arrow and the next one.
enum class Player { Greedy, Planner, Careful, Glance };

// One play of the level under the arrows of `seed`; `allowed` limits the options (tutorials),
// `skips` is what the careful and glancing players hold.
PlayResult Play(Player player, const Puzzle& puzzle, std::uint32_t seed, const Allowed& allowed, int skips = 0);

struct PlayerRates {
  double win = 0, threeStars = 0, meanStars = 0;
};

// The player's rates over seeds 1 .. seeds.
PlayerRates Rates(Player player, const Puzzle& puzzle, int seeds, const Allowed& allowed, int skips = 0);

// The skips a player holds at the start of a level: one, plus one for every 30 stars, counting
// two stars for each level before it (and the 90 stars that open the freestyle mode).
int SkipsHeld(bool freestyle, int number);

}  // namespace levels
