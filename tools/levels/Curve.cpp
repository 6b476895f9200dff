// Greedy assignment of candidates to slots along the curve.
#include "tools/levels/Curve.h"

#include <cmath>
#include <limits>

namespace levels {

std::vector<Graded> Assemble(const std::vector<Slot>& slots, const std::map<int, Graded>& kept,
                             std::vector<Candidate> pool, std::vector<std::string>& notes) {
  std::vector<Graded> levels;
  std::vector<bool> used(pool.size(), false);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (auto it = kept.find(number); it != kept.end()) {
      levels.push_back(it->second);
      continue;
    }
    const Slot& slot = slots[i];
    const double floor = i >= 5 ? levels[i - 5].grade.difficulty : 0;
    const double ceiling = slot.breather && i >= 1 ? levels[i - 1].grade.difficulty : 1e9;
    auto choose = [&](bool withIdea, bool withCeiling) {
      int best = -1;
      double bestGap = std::numeric_limits<double>::max();
      for (std::size_t c = 0; c < pool.size(); ++c) {
        const Candidate& cand = pool[c];
        const double d = cand.graded.grade.difficulty;
        if (used[c] || cand.margin != slot.margin || d < floor || (withCeiling && d >= ceiling)) continue;
        if (withIdea && slot.idea && !slot.idea(cand.graded)) continue;
        const double gap = std::abs(d - slot.target);
        if (gap < bestGap) bestGap = gap, best = static_cast<int>(c);
      }
      return best;
    };
    int pick = choose(true, true);
    if (pick < 0 && (pick = choose(false, true)) >= 0) notes.push_back("level " + std::to_string(number) + ": no candidate showed its idea");
    if (pick < 0 && (pick = choose(true, false)) >= 0) notes.push_back("level " + std::to_string(number) + ": no breather");
    if (pick < 0 && (pick = choose(false, false)) >= 0) notes.push_back("level " + std::to_string(number) + ": neither idea nor breather");
    if (pick < 0) {
      notes.push_back("level " + std::to_string(number) + ": no candidate left");
      return levels;
    }
    used[pick] = true;
    Graded g = pool[pick].graded;
    g.puzzle.number = number;
    levels.push_back(g);
  }
  return levels;
}

}  // namespace levels
