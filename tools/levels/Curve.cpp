// Greedy assignment of candidates to slots along the curve.
#include "tools/levels/Curve.h"

#include <cmath>
#include <limits>

namespace levels {

// Fills the slots in order in a single pass and never revisits a choice, so an early pick can
// leave a later slot without candidates. Each open slot scans the pool under rules that loosen
// step by step, and its difficulty limits come from levels already placed, kept ones included.
std::vector<Graded> Assemble(const std::vector<Slot>& slots, const std::map<int, Graded>& kept,
                             const std::vector<Candidate>& pool, std::vector<std::string>& notes,
                             std::vector<int>* picks) {
  if (picks) picks->clear();
  std::vector<Graded> levels;
  std::vector<bool> used(pool.size(), false);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (auto it = kept.find(number); it != kept.end()) {
      levels.push_back(it->second);
      if (picks) picks->push_back(-1);
      continue;
    }
    const Slot& slot = slots[i];
    // Level 6 is the first with a floor, taken from level 1. A difficulty equal to the floor
    // passes, while one equal to the ceiling is refused.
    const double floor = i >= 5 ? levels[i - 5].grade.difficulty : 0;
    const double ceiling = slot.breather && i >= 1 ? levels[i - 1].grade.difficulty : 1e9;
    struct Relax {
      bool idea, ceiling, floor, margin;
      const char* note;
    };
    // True drops a rule. The first step with any candidate wins, even if a looser one would land
    // nearer the target.
    static constexpr Relax kSteps[] = {{false, false, false, false, nullptr},
                                       {true, false, false, false, "no candidate showed its idea"},
                                       {false, true, false, false, "no breather"},
                                       {true, true, false, false, "neither idea nor breather"},
                                       {true, true, true, false, "easier than five levels before"},
                                       {true, true, true, true, "another margin"}};
    auto choose = [&](const Relax& r) {
      int best = -1;
      double bestGap = std::numeric_limits<double>::max();
      for (std::size_t c = 0; c < pool.size(); ++c) {
        const Candidate& cand = pool[c];
        const double d = cand.graded.grade.difficulty;
        if (used[c] || (!r.margin && cand.margin < slot.margin) || (!r.floor && d < floor) ||
            (!r.ceiling && d >= ceiling))
          continue;
        if (slot.fits && !slot.fits(cand.graded)) continue;
        if (!r.idea && slot.idea && !slot.idea(cand.graded)) continue;
        const double gap = std::abs(d - slot.target);
        // The strict comparison keeps the earlier candidate on a tie: for target 40, 37 listed
        // before 43 stays.
        if (gap < bestGap) bestGap = gap, best = static_cast<int>(c);
      }
      return best;
    };
    int pick = -1;
    for (const Relax& r : kSteps)
      if ((pick = choose(r)) >= 0) {
        if (r.note) notes.push_back("level " + std::to_string(number) + ": " + r.note);
        break;
      }
    // Stops here because later slots index the levels before them; the result is then shorter than
    // the slots.
    if (pick < 0) {
      notes.push_back("level " + std::to_string(number) + ": no candidate left");
      return levels;
    }
    used[pick] = true;
    if (picks) picks->push_back(pick);
    // Works on a copy, since the pool is const; the grade is carried over without regrading under
    // the new number.
    Graded g = pool[pick].graded;
    g.puzzle.number = number;
    levels.push_back(g);
  }
  return levels;
}

}  // namespace levels
