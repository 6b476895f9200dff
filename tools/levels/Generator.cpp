// Building candidates backwards: each reverse tap raises the tapped cell back and lowers the
// neighbour that its arrow raised, so the recorded taps, played forwards, win the level.
#include "tools/levels/Generator.h"

#include <algorithm>
#include <cstdlib>

#include "puzzle/LevelLesson.h"

namespace levels {
namespace {

constexpr int kAuthoredLimit = 19;  // heights the catalogue accepts

// Freestyle target shapes, rows "0:x" to "2:x", scaled by the amplitude.
constexpr int kShapes[][3][3] = {
    {{0, 1, 0}, {1, 1, 1}, {0, 1, 0}},    // plus
    {{1, 0, 1}, {0, 1, 0}, {1, 0, 1}},    // cross
    {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}},    // ring
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // diagonal
    {{-1, 0, 1}, {-1, 0, 1}, {-1, 0, 1}}, // slope
    {{1, 1, 1}, {0, 0, 0}, {-1, -1, -1}}, // steps
    {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}},    // peak
    {{1, 0, 0}, {1, 0, 0}, {1, 1, 1}},    // corner
    {{1, -1, 1}, {-1, 1, -1}, {1, -1, 1}},// checker
    {{1, 1, 1}, {0, 1, 0}, {0, 1, 0}},    // tee
    {{-1, -1, -1}, {-1, 2, -1}, {-1, -1, -1}}, // well
    {{2, 1, 0}, {1, 0, -1}, {0, -1, -2}}, // ramp
};

// The cell whose tap under `angle` raises `cell` (each angle's table is a permutation).
int RaiserOf(int cell, int angle) {
  for (int c = 0; c < kCells; ++c)
    if (Raised(c, angle) == cell) return c;
  return -1;
}

int Pick(std::mt19937_64& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
bool Chance(std::mt19937_64& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

}  // namespace

int ShapeCount() { return static_cast<int>(std::size(kShapes)); }

namespace {

bool BuildOnce(const Recipe& r, std::mt19937_64& rng, Puzzle& out) {
  Puzzle p;
  if (r.shape >= 0) {
    p.freestyle = true;
    for (int i = 0; i < kCells; ++i) {
      const std::string& tag = CellTag(i);
      p.goal[i] = kShapes[r.shape][tag[0] - '0'][tag[2] - '0'] * r.amplitude;
    }
  }
  for (int h : p.goal)
    if (std::abs(h) > kAuthoredLimit) return false;
  const int piles[2] = {Pick(rng, kCells), Pick(rng, kCells)};
  // A pile below 0 rises from taps on its many neighbours, so its win spreads its taps.
  const bool pileDown[2] = {Chance(rng, 0.6), Chance(rng, 0.6)};
  if (r.piles > 1 && piles[0] == piles[1]) return false;
  Board board = p.goal;
  std::vector<std::pair<int, int>> reverse;  // (cell, angle) of each reverse tap
  for (int t = 0; t < r.taps; ++t) {
    bool done = false;
    for (int attempt = 0; attempt < 60 && !done; ++attempt) {
      const int angle = Pick(rng, kAngleCount);
      int cell = Pick(rng, kCells);
      if (r.limit && Chance(rng, r.piles > 1 ? 0.9 : 0.65)) {
        const int k = r.piles > 1 ? t % 2 : 0;
        cell = pileDown[k] ? RaiserOf(piles[k], angle) : piles[k];
      }
      if (r.wrap && !Wraps(cell, angle) && Chance(rng, 0.7)) continue;
      Board b = board;
      ++b[cell];
      --b[Raised(cell, angle)];
      if (*std::max_element(b.begin(), b.end()) > kAuthoredLimit ||
          *std::min_element(b.begin(), b.end()) < -kAuthoredLimit)
        continue;
      // Tend away from the goal, so that the planned taps are not undone by a shortcut.
      if (Distance(b, p.goal) <= Distance(board, p.goal) && !Chance(rng, 0.12)) continue;
      board = b;
      reverse.emplace_back(cell, angle);
      done = true;
    }
    if (!done) return false;
  }
  if (board == p.goal) return false;
  p.start = board;
  for (auto it = reverse.rbegin(); it != reverse.rend(); ++it) p.opening.push_back(it->second);
  if (r.skip) {
    if (p.opening.size() < 3) return false;
    const auto at = p.opening.begin() + 1 + Pick(rng, static_cast<int>(p.opening.size()) - 1);
    p.opening.insert(at, Pick(rng, kAngleCount));
  }
  for (int s = 0; s < r.spare; ++s) p.opening.push_back(Pick(rng, kAngleCount));
  while (p.opening.size() < 3) p.opening.push_back(Pick(rng, kAngleCount));
  out = p;
  return true;
}

}  // namespace

bool BuildCandidate(const Recipe& r, std::mt19937_64& rng, Puzzle& out) {
  // A first arrow that looks useless is rare among random builds: draw until one shows it.
  for (int attempt = 0; attempt < (r.keepArrow ? 400 : 1); ++attempt)
    if (BuildOnce(r, rng, out) &&
        (!r.keepArrow || LevelLesson::ArrowLooksUseless(out.start, out.goal, AngleDegrees(out.opening[0]))))
      return true;
  return false;
}

std::array<int, 3> Thresholds(int shortest, int margin) {
  const int first = shortest + margin;
  const int second = first + std::max(2, shortest / 3);
  return {first, second, second + std::max(3, shortest / 2)};
}

}  // namespace levels
