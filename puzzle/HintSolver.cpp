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

namespace {

// Whether one family's line sums can change by `delta` with `forward` and `backward` moves
// (and `along` moves, which change nothing) less `skips` of them left out. The net units over
// each edge of the three-line cycle are fixed but for one shared count, which the moves' total
// fixes; the forward moves must cover the edges crossed forward.
bool FamilyCanMeet(const std::array<int, 3>& delta, const std::array<int, 3>& moves, int skips) {
  for (int outF = 0; outF <= std::min(skips, moves[0]); ++outF)
    for (int outB = 0; outB <= std::min(skips - outF, moves[1]); ++outB) {
      if (skips - outF - outB > moves[2]) continue;
      const int forward = moves[0] - outF, backward = moves[1] - outB;
      const int sum = forward - backward + 2 * delta[1] + delta[2];
      if (sum % 3 != 0) continue;
      const int first = sum / 3, second = first - delta[1], third = second - delta[2];
      if (std::max(0, first) + std::max(0, second) + std::max(0, third) <= forward) return true;
    }
  return false;
}

}  // namespace

HintSearch::HintSearch(const PuzzleState& state, int skips) : targets_(state.Targets()), skips_(std::clamp(skips, 0, 15)) {
  for (std::int32_t a : state.Arrows().Row()) arrows_.push_back(a);
  for (std::int32_t a : state.Arrows().Queue()) arrows_.push_back(a);
  if (arrows_.size() > 63) arrows_.resize(63);
  for (std::int32_t a : arrows_) {
    std::array<int, CELLS> raised{};
    for (int cell = 0; cell < int(CELLS); ++cell) raised[std::size_t(cell)] = RaisedCell(cell, a);
    raised_.push_back(raised);
  }
  // Each family of parallel lines as r·a + c·b (mod 3) of the cell in row r, column c.
  constexpr std::array<std::array<int, 2>, FAMILIES> kFamilies{{{0, 1}, {1, 0}, {1, 1}, {1, 2}}};
  const auto line = [&](int f, int r, int c) {
    return ((r * kFamilies[std::size_t(f)][0] + c * kFamilies[std::size_t(f)][1]) % 3 + 3) % 3;
  };
  std::array<std::array<int, 2>, CELLS> at{};
  for (int cell = 0; cell < int(CELLS); ++cell) {
    const std::string& tag = CellTag(cell);
    at[std::size_t(cell)] = {tag.front() - '0', tag.back() - '0'};
  }
  for (int f = 0; f < FAMILIES; ++f) {
    for (std::size_t cell = 0; cell < CELLS; ++cell) line_[std::size_t(f)][cell] = line(f, at[cell][0], at[cell][1]);
    for (int code = 0; code < STEPS; ++code) {
      const int moved = line(f, code / 3, code % 3);
      moveOf_[std::size_t(f)][std::size_t(code)] = moved == 1 ? 0 : moved == 2 ? 1 : 2;
    }
  }
  const auto offset = [&](std::size_t from, std::size_t to, int axis) {
    return (at[to][std::size_t(axis)] - at[from][std::size_t(axis)] + 3) % 3;
  };
  steps_.resize(arrows_.size() + 1);
  for (std::size_t i = 0; i < arrows_.size() && !steps_.empty(); ++i) {
    const std::size_t up = std::size_t(raised_[i][0]);
    const int code = 3 * offset(0, up, 0) + offset(0, up, 1);
    for (std::size_t cell = 0; cell < CELLS; ++cell) {
      const std::size_t to = std::size_t(raised_[i][cell]);
      if (3 * offset(cell, to, 0) + offset(cell, to, 1) != code) steps_.clear();  // no line sums to go by
    }
    if (steps_.empty()) break;
    step_.push_back(code);
    steps_[i + 1] = steps_[i];
    ++steps_[i + 1][std::size_t(code)];
  }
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

bool HintSearch::LinesCanMeet(const Board& b, int arrow, int taps, int skips) const {
  if (steps_.empty()) return true;
  std::array<std::array<int, 3>, FAMILIES> delta{};
  for (std::size_t f = 0; f < FAMILIES; ++f)
    for (std::size_t cell = 0; cell < CELLS; ++cell)
      delta[f][std::size_t(line_[f][cell])] += targets_[cell] - b[cell];
  const int known = int(arrows_.size());
  for (int s = 0; s <= skips && arrow + taps + s <= known; ++s) {
    const int end = arrow + taps + s;
    std::array<int, STEPS> counts{};
    for (std::size_t code = 0; code < STEPS; ++code)
      counts[code] = steps_[std::size_t(end)][code] - steps_[std::size_t(arrow)][code];
    // Few skips are left out each in turn; more, each family on its own.
    if (s <= 2) {
      if (LinesMeetWithout(delta, counts, step_[std::size_t(end - 1)], s, 0)) return true;
      continue;
    }
    bool meet = true;
    for (std::size_t f = 0; f < FAMILIES && meet; ++f) {
      std::array<int, 3> moves{};
      for (std::size_t code = 0; code < STEPS; ++code) moves[std::size_t(moveOf_[f][code])] += counts[code];
      meet = FamilyCanMeet(delta[f], moves, s);
    }
    if (meet) return true;
  }
  return false;
}

bool HintSearch::LinesMeetWithout(const std::array<std::array<int, 3>, FAMILIES>& delta,
                                  std::array<int, STEPS>& counts, int last, int skips, int from) const {
  if (skips == 0) {
    for (std::size_t f = 0; f < FAMILIES; ++f) {
      std::array<int, 3> moves{};
      for (std::size_t code = 0; code < STEPS; ++code) moves[std::size_t(moveOf_[f][code])] += counts[code];
      if (!FamilyCanMeet(delta[f], moves, 0)) return false;
    }
    return true;
  }
  for (int code = from; code < STEPS; ++code) {
    if (counts[std::size_t(code)] <= (code == last ? 1 : 0)) continue;
    --counts[std::size_t(code)];
    const bool meet = LinesMeetWithout(delta, counts, last, skips - 1, code);
    ++counts[std::size_t(code)];
    if (meet) return true;
  }
  return false;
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
  if (!LinesCanMeet(b, arrow, taps, skips)) return Entered::Failed;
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
