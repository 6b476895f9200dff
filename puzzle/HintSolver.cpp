// Iterative deepening on taps over the known arrows (a tap or a skip uses one), pruned by the
// least taps the board still needs, by the line sums the arrows can bring to the targets', and
// by the states already found to have no win within as many taps. Every win of fewer taps than
// the depth was ruled out by the depths before, so a node is searched for wins of exactly the
// taps it has left. The depth-first search keeps its own stack, so that it can stop after any number
// of nodes and go on later.
#include "puzzle/HintSolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace BoardRules {

namespace internal {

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

}  // namespace internal


HintSearch::HintSearch(const PuzzleState& state, int skips) : targets_(state.Targets()), skips_(std::clamp(skips, 0, 15)) {
  for (std::int32_t a : state.Arrows().Row()) arrows_.push_back(a);
  for (std::int32_t a : state.Arrows().Queue()) arrows_.push_back(a);
  if (arrows_.size() > 63) arrows_.resize(63);
  for (std::int32_t a : arrows_) {
    std::array<int, CELLS> raised{};
    for (int cell = 0; cell < int(CELLS); ++cell) raised[std::size_t(cell)] = RaisedCell(cell, a);
    raised_.push_back(raised);
  }
  lines_ = internal::HintLines(raised_);
  from_ = state.Heights();
  int sum = 0;
  for (std::size_t i = 0; i < CELLS; ++i) sum += from_[i] - targets_[i];
  // A tap keeps the sum, so without the targets' sum there is no win.
  done_ = state.Ended() || sum != 0;
  depth_ = LeastTaps(from_) - 1;
}

HintSearch::~HintSearch() = default;

int HintSearch::LeastTaps(const Board& b) const {
  int above = 0;
  for (std::size_t i = 0; i < CELLS; ++i) above += std::max(0, b[i] - targets_[i]);
  return above;
}

std::uint64_t HintSearch::Key(const Board& b, int arrow, int skips) {
  std::uint64_t k = std::uint64_t(arrow) << 4 | std::uint64_t(skips);
  for (std::int32_t h : b) k = k << 6 | std::uint64_t(h + 21);
  return k;
}

HintSearch::Entered HintSearch::Enter(const Board& b, int need, int arrow, int taps, int skips) {
  ++nodes_;
  // With the heights summing to the targets', nothing above them means the board is won.
  if (need == 0) return Entered::Won;
  if (need > taps || need > int(arrows_.size()) - arrow) return Entered::Failed;
  if (!lines_.CanMeet(b, targets_, arrow, taps, skips)) return Entered::Failed;
  const std::uint64_t key = Key(b, arrow, skips);
  // Nearer the leaves a new search costs less than the table.
  if (taps >= 2 && failed_->Get(key) >= taps) return Entered::Failed;
  stack_.push_back({b, need, arrow, taps, skips, 0, key});
  return Entered::Pushed;
}

bool HintSearch::Run(long nodes) {
  if (!failed_) failed_ = std::make_unique<internal::FailedTable>();
  const long stop = nodes_ + nodes;
  while (!done_) {
    if (stack_.empty()) {
      // The last depth had no win: one tap more, up to every known arrow tapped.
      if (++depth_ > int(arrows_.size())) {
        done_ = true;
        break;
      }
      const Entered root = Enter(from_, LeastTaps(from_), 0, depth_, skips_);
      if (root == Entered::Won) done_ = true;  // already won: no step
      continue;
    }
    if (nodes_ >= stop) return false;
    Frame& f = stack_.back();
    Entered child = Entered::Failed;
    if (f.next < int(CELLS)) {
      const std::size_t cell = std::size_t(f.next++);
      const std::size_t up = std::size_t(raised_[std::size_t(f.arrow)][cell]);
      if (ReachedGround(f.board[cell] - 1) || ReachedTop(f.board[up] + 1)) continue;
      Board next = f.board;
      const int after = f.need - (next[cell] > targets_[cell]) + (next[up] >= targets_[up]);
      next[cell] -= 1;
      next[up] += 1;
      child = Enter(next, after, f.arrow + 1, f.taps - 1, f.skips);
    } else if (f.next++ == int(CELLS)) {
      if (f.skips > 0) {
        const Board same = f.board;  // the push may move the frame
        child = Enter(same, f.need, f.arrow + 1, f.taps, f.skips - 1);
      }
    } else {
      if (f.taps >= 2) failed_->Set(f.key, f.taps);
      stack_.pop_back();
      continue;
    }
    if (child == Entered::Won) {
      // The root's step under way begins the win.
      const int first = stack_.front().next - 1;
      result_ = first < int(CELLS) ? HintStep{HintStep::Kind::Tap, first, depth_} : HintStep{HintStep::Kind::Skip, -1, depth_};
      stack_.clear();
      done_ = true;
    }
  }
  failed_.reset();
  return true;
}

HintStep NextStepOfShortestWin(const PuzzleState& state, int skips) {
  HintSearch search(state, skips);
  while (!search.Run(1 << 20)) {
  }
  return search.Result();
}

}  // namespace BoardRules
