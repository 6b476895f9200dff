// Grading a level and turning the figures into one difficulty score.
#include "tools/levels/Grade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "puzzle/LevelLesson.h"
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
  if (Twin()) add("twin");
  else if (NearLimit()) add("limit");
  if (SkipPays()) add("skip");
  if (keepArrow) add("keep");
  if (p.freestyle) add("shape");
  return ideas.empty() ? "-" : ideas;
}

namespace {

// Whether a three-star win needs the first arrow: without it the opening's other arrows hold none.
bool NeedsFirst(const Puzzle& p) { return ShortestWin(p.start, p.goal, p.opening, 1, {ThreeStarBudget(p)}) < 0; }

}  // namespace

Grade GradeLevel(const Puzzle& p, int seeds) {
  Grade g;
  // Searches stop at the three-star budget: a longer win proves nothing and costs a lot.
  const int budget = ThreeStarBudget(p);
  g.shortest = ShortestWin(p.start, p.goal, p.opening, 0, {budget});
  g.shortestWithSkips = ShortestWinWithSkips(p, g.shortest >= 0 ? g.shortest : budget + 1);
  if (g.shortestWithSkips < 0) g.shortestWithSkips = g.shortest;
  g.fewestWraps = FewestWraps(p, budget);
  g.topShare = TopShare(p, g.shortest);
  // On a tutorial level the script decides what the player may do, so the figures follow it.
  const Allowed rule = TutorialRule(p.freestyle, p.number);
  g.tutorial = static_cast<bool>(rule);
  const WinCount wins = CountWins(p, budget, rule);
  g.threeStarWins = wins.sequences;
  g.keepShare = KeepShare(p, rule);
  g.luck = wins.chance > 0 ? -std::log10(wins.chance) : 99;
  for (int h : p.start) {
    g.peak = std::max(g.peak, std::abs(h));
    g.tall += std::abs(h) >= 13;
  }
  g.uselessFirst = !g.tutorial && LevelLesson::ArrowLooksUseless(p.start, p.goal, AngleDegrees(p.opening[0]));
  g.keepArrow = g.uselessFirst && g.shortest >= 0 && NeedsFirst(p);
  g.skips = SkipsHeld(p.freestyle, p.number);
  g.greedy = Rates(Player::Greedy, p, seeds, rule);
  g.planner = Rates(Player::Planner, p, seeds, rule);
  g.careful = Rates(Player::Careful, p, seeds, rule, g.skips);
  g.glance = Rates(Player::Glance, p, seeds, rule, g.skips);
  g.difficulty = DifficultyOf(g);
  return g;
}

// Difficulty, 0 .. 100, from what a player meets on screen:
// - 30 points for the three-star plays the greedy player misses (one arrow ahead: a casual player),
// - 25 points for those missed by a player who plans over two arrows with the skips held (how
//   much look-ahead the level asks for),
// - 15 points for those the careful player misses (four arrows and the skips: the arrows it
//   cannot see decide these, so they weigh least),
// - 15 points for first taps that already close the three-star win (how forgiving the start is),
// - 15 points for how rare three-star wins are among random taps (scaled to 12 decades).
double DifficultyOf(const Grade& g) {
  return 30 * (1 - g.greedy.threeStars) + 25 * (1 - g.glance.threeStars) + 15 * (1 - g.careful.threeStars) +
         15 * (1 - g.keepShare) + 15 * std::min(1.0, g.luck / 12);
}

}  // namespace levels
