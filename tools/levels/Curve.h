// Choosing the levels of a catalogue from graded candidates so that difficulty follows a curve.
#pragma once

#include <functional>
#include <map>

#include "tools/levels/Catalogue.h"

namespace levels {

struct Slot {
  double target = 0;      // the difficulty aimed at
  bool breather = false;  // the level after a hard one: easier than it
  int margin = 0;         // the thresholds' least margin; candidates graded with it or a wider one fit
  std::function<bool(const Graded&)> idea;  // what the level must show (empty: anything)
  std::function<bool(const Graded&)> fits;  // what every level there must be (never relaxed)
};

struct Candidate {
  Graded graded;
  int margin = 0;
};

// Fills levels 1 .. slots.size(): kept levels stay; every other slot takes the unused candidate
// that fits it, closest to its target, that shows its idea, is no easier than the level five
// places before and, on a breather, easier than the level before. Relaxes the idea, then the
// breather, then the five places, then the margin when no candidate is left; returns the levels
// and writes what it relaxed to `notes`.
// `picks`, when given, receives the pool index of each level (-1 for a kept one).
std::vector<Graded> Assemble(const std::vector<Slot>& slots, const std::map<int, Graded>& kept,
                             const std::vector<Candidate>& pool, std::vector<std::string>& notes,
                             std::vector<int>* picks = nullptr);

}  // namespace levels
