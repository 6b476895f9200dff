// The model players. All avoid a losing tap while another is open and break ties at random.
#include "tools/levels/Players.h"

#include <algorithm>
#include <array>
#include <random>

namespace levels {

namespace {

std::vector<std::int32_t> Degrees(const std::vector<int>& opening) {
  std::vector<std::int32_t> degrees;
  for (int a : opening) degrees.push_back(AngleDegrees(a));
  return degrees;
}

}  // namespace

ArrowStream::ArrowStream(const std::vector<int>& opening, std::uint32_t seed)
    : sequence_(Degrees(opening), BoardRules::SeededDraw(seed)) {}

int ArrowStream::At(std::size_t i) {
  while (arrows_.size() <= i) arrows_.push_back(AngleIndex(sequence_.Use()));
  return arrows_[i];
}

namespace {

// Options open at a step: the nine taps and, with skips held, a skip; or what a tutorial allows.
struct Options {
  std::array<int, kSkip + 1> list{};
  int count = 0;
  Options(const Allowed& allowed, int step, int skips) {
    for (int o = 0; o <= kSkip; ++o)
      if (allowed ? allowed(step, o) : o < kSkip || skips > 0) list[count++] = o;
  }
  const int* begin() const { return list.data(); }
  const int* end() const { return list.data() + count; }
};

struct Planner {
  const Board& goal;
  ArrowStream& arrows;
  const Allowed& allowed;
  int horizon;  // arrows seen, the current one included

  // Plan score, lower is better: a win after k taps scores k, otherwise 100 + distance left.
  int Score(const Board& board, int step, int depth, int taps, int skips) const {
    if (depth == horizon) return 100 + Distance(board, goal);
    int best = 1 << 20;
    for (int o : Options(allowed, step, skips)) {
      Board b = board;
      if (o != kSkip) {
        if (!Tap(b, o, arrows.At(step))) continue;
        if (b == goal) return taps + 1;
      }
      const bool skip = o == kSkip;
      best = std::min(best, Score(b, step + 1, depth + 1, taps + !skip, skips - skip));
    }
    return best;
  }
};

}  // namespace

PlayResult Play(Player player, const Puzzle& p, std::uint32_t seed, const Allowed& allowed, int skips) {
  ArrowStream arrows(p.opening, seed);
  std::mt19937 ties(seed * 2654435761u + 17u);
  Board board = p.start;
  PlayResult result;
  if (player == Player::Greedy || player == Player::Planner) skips = 0;
  const Planner plan{p.goal, arrows, allowed, player == Player::Glance ? 2 : 4};
  // A play ends when its last star is lost: what follows cannot change its stars.
  const int lastMove = std::min(kMaxMoves - 1, p.loseStarAt[2] - 1);
  for (int step = 0; result.moves < lastMove; ++step) {
    const int angle = arrows.At(step);
    int chosen = -1, bestScore = 1 << 30, tied = 0;
    for (int o : Options(allowed, step, skips)) {
      Board b = board;
      int score;
      const bool skip = o == kSkip;
      if (!skip && !Tap(b, o, angle)) {
        score = 1 << 29;  // a losing tap, taken only when nothing else is open
      } else if (!skip && b == p.goal) {
        score = -1;
      } else if (player == Player::Greedy) {
        score = Distance(b, p.goal);
      } else {
        // Doubled, and a skip one worse: a skip is spent only where it makes the plan better.
        score = 2 * plan.Score(b, step + 1, 1, !skip, skips - skip) + (skip && !allowed);
      }
      if (score < bestScore) {
        bestScore = score, chosen = o, tied = 1;
      } else if (score == bestScore && std::uniform_int_distribution<int>(0, tied++)(ties) == 0) {
        chosen = o;
      }
    }
    if (chosen < 0) break;
    if (chosen == kSkip) {
      --skips;
      continue;
    }
    ++result.moves;
    if (!Tap(board, chosen, angle)) break;
    if (board == p.goal) {
      result.won = true;
      result.stars = StarsFor(result.moves, p.loseStarAt);
      break;
    }
  }
  return result;
}

PlayerRates Rates(Player player, const Puzzle& p, int seeds, const Allowed& allowed, int skips) {
  PlayerRates r;
  for (int s = 1; s <= seeds; ++s) {
    const PlayResult play = Play(player, p, static_cast<std::uint32_t>(s), allowed, skips);
    r.win += play.won;
    r.threeStars += play.stars == 3;
    r.meanStars += play.stars;
  }
  r.win /= seeds, r.threeStars /= seeds, r.meanStars /= seeds;
  return r;
}

int SkipsHeld(bool freestyle, int number) { return 1 + ((freestyle ? 90 : 0) + 2 * (number - 1)) / 30; }

}  // namespace levels
