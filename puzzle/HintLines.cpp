// The hint's check of line sums, per family of parallel lines, over a window of the arrows.
#include "puzzle/HintLines.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace BoardRules::internal {

namespace {

// Whether one family's line sums can change by `delta` with `forward` and `backward` moves
// (moves along its lines change nothing). The net units over each edge of the three-line cycle
// are fixed but for one shared count, which the moves' total fixes; the forward moves must
// cover the edges crossed forward.
bool FamilyCanMeet(const std::array<int, 3>& delta, int forward, int backward) {
  const int sum = forward - backward + 2 * delta[1] + delta[2];
  if (sum % 3 != 0) return false;
  const int first = sum / 3, second = first - delta[1], third = second - delta[2];
  return std::max(0, first) + std::max(0, second) + std::max(0, third) <= forward;
}

// The arrows of one window, some of them to be left out as skips: each family's answer for
// the forward and backward moves left out is worked out once.
struct Window {
  static constexpr int MOST_OUT = 2, MOST_APART = 5;
  const std::array<std::array<int, 3>, HintLines::FAMILIES>& delta;
  const std::array<std::array<int, HintLines::STEPS>, HintLines::FAMILIES>& moveOf;
  std::array<int, HintLines::STEPS> counts;
  int last;  // the step of the winning tap, which is never left out
  std::array<std::array<int, 3>, HintLines::FAMILIES> moves{};
  std::array<std::array<std::array<std::int8_t, MOST_OUT + 1>, MOST_OUT + 1>, 4> known{};  // 0 unknown, 1 no, 2 yes

  bool Meets(std::size_t f, int outF, int outB) {
    std::int8_t& k = known[f][std::size_t(outF)][std::size_t(outB)];
    if (k == 0) k = FamilyCanMeet(delta[f], moves[f][0] - outF, moves[f][1] - outB) ? 2 : 1;
    return k == 2;
  }
  // Whether each family on its own meets with some `skips` of its moves left out.
  bool EachFamilyWithout(int skips) const {
    for (std::size_t f = 0; f < 4; ++f) {
      bool meet = false;
      for (int outF = 0; outF <= std::min(skips, moves[f][0]) && !meet; ++outF)
        for (int outB = 0; outB <= std::min(skips - outF, moves[f][1]) && !meet; ++outB)
          meet = skips - outF - outB <= moves[f][2] && FamilyCanMeet(delta[f], moves[f][0] - outF, moves[f][1] - outB);
      if (!meet) return false;
    }
    return true;
  }
  // Whether leaving out `skips` more steps, from the step `from` on, lets every family meet.
  bool Without(int skips, int from, std::array<std::array<int, 2>, 4> out) {
    if (skips == 0) {
      for (std::size_t f = 0; f < 4; ++f)
        if (!Meets(f, out[f][0], out[f][1])) return false;
      return true;
    }
    for (int code = from; code < 9; ++code) {
      if (counts[std::size_t(code)] <= (code == last ? 1 : 0)) continue;
      --counts[std::size_t(code)];
      auto more = out;
      for (std::size_t f = 0; f < 4; ++f) {
        const int moved = moveOf[f][std::size_t(code)];
        if (moved < 2) ++more[f][std::size_t(moved)];
      }
      const bool meet = Without(skips - 1, code, more);
      ++counts[std::size_t(code)];
      if (meet) return true;
    }
    return false;
  }
};

}  // namespace

HintLines::HintLines(const std::vector<std::array<int, CELLS>>& raised) {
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
  steps_.resize(raised.size() + 1);
  for (std::size_t i = 0; i < raised.size() && !steps_.empty(); ++i) {
    const std::size_t up = std::size_t(raised[i][0]);
    const int code = 3 * offset(0, up, 0) + offset(0, up, 1);
    for (std::size_t cell = 0; cell < CELLS; ++cell) {
      const std::size_t to = std::size_t(raised[i][cell]);
      if (3 * offset(cell, to, 0) + offset(cell, to, 1) != code) steps_.clear();  // no line sums to go by
    }
    if (steps_.empty()) break;
    step_.push_back(code);
    steps_[i + 1] = steps_[i];
    ++steps_[i + 1][std::size_t(code)];
  }
  if (!steps_.empty()) {
    moves_.assign(raised.size() + 1, {});
    for (std::size_t i = 0; i < raised.size(); ++i) {
      moves_[i + 1] = moves_[i];
      for (std::size_t f = 0; f < FAMILIES; ++f) ++moves_[i + 1][f][std::size_t(moveOf_[f][std::size_t(step_[i])])];
    }
  }
}

bool HintLines::CanMeet(const Board& b, const Board& targets, int arrow, int taps, int skips) const {
  if (steps_.empty()) return true;
  std::array<std::array<int, 3>, FAMILIES> delta{};
  for (std::size_t f = 0; f < FAMILIES; ++f)
    for (std::size_t cell = 0; cell < CELLS; ++cell)
      delta[f][std::size_t(line_[f][cell])] += targets[cell] - b[cell];
  const int known = int(step_.size());
  for (int s = 0; s <= skips && arrow + taps + s <= known; ++s) {
    // Up to two skips are left out each in turn, a few more from each family on its own; with
    // more the check would cost more than the search it spares.
    if (s > Window::MOST_APART) return true;
    const int end = arrow + taps + s;
    Window window{delta, moveOf_, {}, step_[std::size_t(end - 1)]};
    for (std::size_t f = 0; f < FAMILIES; ++f)
      for (std::size_t m = 0; m < 3; ++m)
        window.moves[f][m] = moves_[std::size_t(end)][f][m] - moves_[std::size_t(arrow)][f][m];
    if (s > 0)
      for (std::size_t code = 0; code < STEPS; ++code)
        window.counts[code] = steps_[std::size_t(end)][code] - steps_[std::size_t(arrow)][code];
    if (s <= Window::MOST_OUT ? window.Without(s, 0, {}) : window.EachFamilyWithout(s)) return true;
  }
  return false;
}

}  // namespace BoardRules::internal
