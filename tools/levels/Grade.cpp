// Grading a level and turning the figures into one difficulty score.
#include "tools/levels/Grade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/levels/TutorialRule.h"

namespace levels {

// Most random moves on a board of three by three wrap somewhere, so a level shows the idea only
// when every three-star win needs at least two wrapped moves and half of its moves wrap.
bool Grade::WrapOnly() const { return fewestWraps >= 2 && 2 * fewestWraps >= shortest; }

std::string Grade::Ideas(const Puzzle& p) const {
  std::string ideas;
  auto add = [&](const char* word) { ideas += ideas.empty() ? word : std::string(", ") + word; };
  if (WrapOnly()) add("wrap");
  if (Spare(p) >= 2) add("spare");
  if (NearLimit()) add("limit");
  if (SkipPays()) add("skip");
  if (p.freestyle) add("shape");
  return ideas.empty() ? "-" : ideas;
}

Grade GradeLevel(const Puzzle& p, int seeds) {
  Grade g;
  // Searches stop at the three-star budget: a longer win proves nothing and costs a lot.
  const int budget = ThreeStarBudget(p);
  g.shortest = ShortestWin(p.start, p.goal, p.opening, 0, {budget});
  g.shortestWithSkips = ShortestWinWithSkips(p, g.shortest >= 0 ? g.shortest : budget + 1);
  if (g.shortestWithSkips < 0) g.shortestWithSkips = g.shortest;
  g.fewestWraps = FewestWraps(p, budget);
  // On a tutorial level the script decides what the player may do, so the figures follow it.
  const Allowed rule = TutorialRule(p.freestyle, p.number);
  const WinCount wins = CountWins(p, budget, rule);
  g.threeStarWins = wins.sequences;
  g.keepShare = KeepShare(p, rule);
  g.luck = wins.chance > 0 ? -std::log10(wins.chance) : 99;
  for (int h : p.start) g.peak = std::max(g.peak, std::abs(h));
  g.greedy = Rates(Player::Greedy, p, seeds, rule);
  g.planner = Rates(Player::Planner, p, seeds, rule);
  g.difficulty = DifficultyOf(g);
  return g;
}

// Difficulty, 0 .. 100, from what a player meets:
// - 35 points for the three-star plays the greedy player misses (one arrow ahead: a casual player),
// - 25 points for those the planner misses (four arrows ahead: a careful player),
// - 20 points for first taps that already close the three-star win (how forgiving the start is),
// - 20 points for how rare three-star wins are among random taps (luck, scaled to 12 decades).
// The two players carry most of the weight because they play the random arrows as a person
// does; the exhaustive figures separate levels the players find equally easy or hard.
double DifficultyOf(const Grade& g) {
  return 35 * (1 - g.greedy.threeStars) + 25 * (1 - g.planner.threeStars) + 20 * (1 - g.keepShare) +
         20 * std::min(1.0, g.luck / 12);
}

}  // namespace levels
