// Iterative deepening on taps over the known arrows (a tap or a skip uses one), pruned by the
// least taps the board still needs and by the states already found to have no win within as
// many taps.
#include "puzzle/HintSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace BoardRules {

namespace {

// Keys (never 0) to the most taps found to have no win, in one open-addressed array: the
// search looks up every state it reaches, so the table is kept flat.
class FailedTable {
 public:
  FailedTable() : keys_(1u << 16, 0), taps_(1u << 16, 0) {}
  // The most taps recorded for `key`, or -1.
  int Get(std::uint64_t key) const {
    for (std::size_t i = Slot(key);; i = (i + 1) & (keys_.size() - 1)) {
      if (keys_[i] == key) return taps_[i];
      if (keys_[i] == 0) return -1;
    }
  }
  void Set(std::uint64_t key, int taps) {
    if (2 * (used_ + 1) > keys_.size()) Grow();
    Put(key, taps);
  }

 private:
  std::vector<std::uint64_t> keys_;
  std::vector<std::int8_t> taps_;
  std::size_t used_ = 0;

  std::size_t Slot(std::uint64_t key) const {
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & (keys_.size() - 1);
  }
  void Put(std::uint64_t key, int taps) {
    std::size_t i = Slot(key);
    while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) & (keys_.size() - 1);
    if (keys_[i] == 0) ++used_;
    keys_[i] = key;
    taps_[i] = std::int8_t(taps);
  }
  void Grow() {
    std::vector<std::uint64_t> keys(keys_.size() * 2, 0);
    std::vector<std::int8_t> taps(keys.size(), 0);
    keys.swap(keys_);
    taps.swap(taps_);
    used_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != 0) Put(keys[i], taps[i]);
  }
};

class Search {
 public:
  Search(const PuzzleState& state, int skips) : targets_(state.Targets()), skips_(std::min(skips, 15)) {
    for (std::int32_t a : state.Arrows().Row()) arrows_.push_back(a);
    for (std::int32_t a : state.Arrows().Queue()) arrows_.push_back(a);
    if (arrows_.size() > 63) arrows_.resize(63);
    for (std::int32_t a : arrows_) {
      std::array<int, CELLS> raised{};
      for (int cell = 0; cell < int(CELLS); ++cell) raised[std::size_t(cell)] = RaisedCell(cell, a);
      raised_.push_back(raised);
    }
  }

  // Whether the heights sum to the targets' sum: a tap keeps the sum, so no win otherwise.
  bool Winnable(const Board& b) const {
    int sum = 0;
    for (std::size_t i = 0; i < CELLS; ++i) sum += b[i] - targets_[i];
    return sum == 0;
  }

  // A tap takes one unit off one cell and puts it on another, so it closes at most one unit
  // of what stands above the targets.
  int LeastTaps(const Board& b) const {
    int above = 0;
    for (std::size_t i = 0; i < CELLS; ++i) above += std::max(0, b[i] - targets_[i]);
    return above;
  }

  int Arrows() const { return int(arrows_.size()); }

  // The first step of a win within `taps` taps, or None. What had no win within some taps
  // has none within fewer, so the table is kept from one depth to the next.
  HintStep Within(const Board& from, int taps) {
    HintStep first;
    if (!Win(from, LeastTaps(from), 0, taps, skips_, &first)) return {};
    first.taps = taps;
    return first;
  }

 private:
  const Board targets_;
  const int skips_;
  std::vector<std::int32_t> arrows_;
  std::vector<std::array<int, CELLS>> raised_;  // the cell each tap raises, per arrow
  // (board, arrow, skips left) -> the most taps with which it was found to have no win.
  FailedTable failed_;

  // Exact and never 0: nine heights of 6 bits (1 … 41), the arrow in 6 bits, the skips in 4.
  static std::uint64_t Key(const Board& b, int arrow, int skips) {
    std::uint64_t k = std::uint64_t(arrow) << 4 | std::uint64_t(skips);
    for (std::int32_t h : b) k = k << 6 | std::uint64_t(h + 21);
    return k;
  }

  // With the heights summing to the targets', nothing above them means the board is won.
  bool Win(const Board& b, int need, int arrow, int taps, int skips, HintStep* first) {
    if (need == 0) return true;
    if (need > taps || need > Arrows() - arrow) return false;
    const std::uint64_t key = Key(b, arrow, skips);
    if (taps >= 2 && failed_.Get(key) >= taps) return false;
    const auto& raised = raised_[std::size_t(arrow)];
    for (std::size_t cell = 0; cell < CELLS; ++cell) {
      const std::size_t up = std::size_t(raised[cell]);
      if (ReachedGround(b[cell] - 1) || ReachedTop(b[up] + 1)) continue;
      Board next = b;
      const int after = need - (next[cell] > targets_[cell]) + (next[up] >= targets_[up]);
      next[cell] -= 1;
      next[up] += 1;
      if (Win(next, after, arrow + 1, taps - 1, skips, nullptr)) {
        if (first) *first = {HintStep::Kind::Tap, int(cell), 0};
        return true;
      }
    }
    if (skips > 0 && Win(b, need, arrow + 1, taps, skips - 1, nullptr)) {
      if (first) *first = {HintStep::Kind::Skip, -1, 0};
      return true;
    }
    if (taps >= 2) failed_.Set(key, taps);  // nearer the leaves a new search costs less than the table
    return false;
  }
};

}  // namespace

HintStep NextStepOfShortestWin(const PuzzleState& state, int skips) {
  if (state.Ended()) return {};
  Search search(state, skips);
  if (!search.Winnable(state.Heights())) return {};
  // Fewest taps first: the first depth that wins is a shortest win.
  for (int taps = search.LeastTaps(state.Heights()); taps <= search.Arrows(); ++taps)
    if (const HintStep step = search.Within(state.Heights(), taps); step.kind != HintStep::Kind::None) return step;
  return {};
}

}  // namespace BoardRules
