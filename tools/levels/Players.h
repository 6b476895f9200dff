// Model players: a greedy one that looks at the current arrow and a planner that looks at all four.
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

enum class Player { Greedy, Planner };

// One play of the level under the arrows of `seed`; `allowed` limits the options (tutorials).
PlayResult Play(Player player, const Puzzle& puzzle, std::uint32_t seed, const Allowed& allowed);

struct PlayerRates {
  double win = 0, threeStars = 0, meanStars = 0;
};

// The player's rates over seeds 1 .. seeds.
PlayerRates Rates(Player player, const Puzzle& puzzle, int seeds, const Allowed& allowed);

}  // namespace levels
