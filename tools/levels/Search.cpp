// Layered breadth-first searches over the opening arrows, pruned by the height above the goal.
#include "tools/levels/Search.h"

#include <algorithm>
#include <array>
#include <utility>
#include <unordered_map>
#include <unordered_set>

namespace levels {
namespace {

// The options open at a step: every tap, or what `allowed` permits.
std::vector<int> OpenOptions(const Allowed& allowed, int step) {
  std::vector<int> options;
  for (int o = 0; o <= kSkip; ++o)
    if (allowed ? allowed(step, o) : o < kSkip) options.push_back(o);
  return options;
}

// One layer of boards, deduplicated by key.
using Layer = std::unordered_map<std::uint64_t, Board>;

// Whether a win exists in at most `budget` moves (iterative deepening calls this per budget).
bool WinWithin(const Board& from, const Board& goal, const std::vector<int>& arrows, int first,
               const SearchLimits& limits, int budget) {
  // Key gives each of the nine heights 6 bits (-20..20 becomes 12..52), 54 bits in all, so equal
  // keys mean equal boards and merging by key loses nothing. The starting board itself is not
  // tested against the goal: a win here takes at least one tap.
  Layer layer{{Key(from), from}};
  const int steps = std::min<int>(budget, static_cast<int>(arrows.size()) - first);
  for (int s = 0; s < steps && !layer.empty(); ++s) {
    const int angle = arrows[first + s];
    const int left = budget - s - 1;
    Layer next;
    for (const auto& [key, board] : layer) {
      for (int option = 0; option < kCells; ++option) {
        // A null pointer and an empty function both mean that there is no rule, so both are tested
        // before the call.
        if (limits.allowed && *limits.allowed && !(*limits.allowed)(first + s, option)) continue;
        Board b = board;
        if (!Tap(b, option, angle)) continue;
        if (b == goal) return true;
        // A tap lowers one column by one, so a board with 4 too much above the goal and 3 moves
        // left cannot win. The goal test has to come first, since a winning board is returned and
        // not stored.
        if (Excess(b, goal) > left) continue;
        next.emplace(Key(b), b);
      }
      if (limits.allowed && *limits.allowed && (*limits.allowed)(first + s, kSkip))
        next.emplace(key, board);  // a skip spends the arrow, not a move
    }
    layer.swap(next);
  }
  return false;
}

// Depth-first search with a memory of dead ends. From tries the options at one arrow, nearest to
// the goal first, and calls itself for the next arrow; it returns true as soon as one line wins.
struct DepthFirst {
  const Board& goal;
  const std::vector<int>& arrows;
  const SearchLimits& limits;
  struct Hash {
    std::size_t operator()(const std::pair<std::uint64_t, int>& v) const {
      // Collisions cost only time, because the set still compares the whole pair.
      return std::hash<std::uint64_t>{}(v.first * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(v.second));
    }
  };
  std::unordered_set<std::pair<std::uint64_t, int>, Hash> failed;  // (board, step and moves) that lead nowhere

  bool From(const Board& board, int step, int moves) {
    if (step >= static_cast<int>(arrows.size())) return false;
    // Moves never exceed the step, so step and moves share one number without clashing while moves
    // stay below 4096: step 3 with 2 moves gives 12290. Both belong in the key, as they decide
    // which arrows and how much budget remain.
    const std::pair<std::uint64_t, int> seen{Key(board), step * 4096 + moves};
    if (failed.count(seen)) return false;
    const int angle = arrows[step];
    const int left = limits.budget - moves - 1;
    const bool open = limits.allowed && *limits.allowed;
    std::array<std::pair<int, int>, kSkip + 1> order{};  // (distance after, option)
    int count = 0;
    for (int option = 0; option <= kSkip; ++option) {
      if (open ? !(*limits.allowed)(step, option) : option == kSkip) continue;
      Board b = board;
      if (option != kSkip) {
        if (!Tap(b, option, angle)) continue;
        if (b == goal) return true;
        if (Excess(b, goal) > left) continue;
      } else if (Excess(b, goal) > left + 1) {
        // A skip uses no move, so the board still has left + 1 moves to shed its excess.
        continue;
      }
      order[count++] = {Distance(b, goal), option};
    }
    // Equal distances fall back to the lower option number, which puts a skip after the taps that
    // come out level with it.
    std::sort(order.begin(), order.begin() + count);
    for (int i = 0; i < count; ++i) {
      Board b = board;
      const int option = order[i].second;
      // The first loop has already dropped losing taps, so the result of this repeated tap can be
      // ignored.
      if (option == kSkip ? From(b, step + 1, moves) : (Tap(b, option, angle), From(b, step + 1, moves + 1)))
        return true;
    }
    // Reached only after the open options have failed; a win returns earlier, so no winning state
    // is recorded here.
    failed.insert(seen);
    return false;
  }
};

}  // namespace

bool WinExists(const Board& from, const Board& goal, const std::vector<int>& arrows, const SearchLimits& limits) {
  // From tests for the goal before it looks at the budget, so without this line a budget of 0
  // could still accept a win in one tap.
  if (limits.budget < 1) return false;
  // The failures hold only for this goal, these arrows and these limits, so each call starts with
  // an empty set.
  DepthFirst search{goal, arrows, limits, {}};
  return search.From(from, 0, 0);
}

int ShortestWin(const Board& from, const Board& goal, const std::vector<int>& arrows, int first,
                const SearchLimits& limits) {
  // No win can take fewer taps than the excess, so the budgets start there: with an excess of 5
  // and a limit of 8 they run 5, 6, 7, 8. A limit below the excess gives -1 without a search.
  for (int b = std::max(1, Excess(from, goal)); b <= limits.budget; ++b)
    if (WinWithin(from, goal, arrows, first, limits, b)) return b;
  return -1;
}

int ShortestWinWithSkips(const Puzzle& p, int bound) {
  // Iterative deepening on the moves: a skip keeps a board alive over many arrows, so only a
  // tight move budget keeps the layers small. Wins more than three moves above the height to
  // remove are not looked for.
  const int least = std::max(1, Excess(p.start, p.goal));
  const int steps = static_cast<int>(p.opening.size());
  // With a least of 6, a bound of 8 tries budgets 6 and 7, and a bound of 20 tries 6 to 9.
  for (int budget = least; budget < bound && budget <= least + 3; ++budget) {
    std::unordered_map<std::uint64_t, std::pair<Board, int>> layer{{Key(p.start), {p.start, 0}}};
    for (int s = 0; s < steps && !layer.empty(); ++s) {
      const int angle = p.opening[s];
      // Here this counts arrows, not moves: skips use up arrows too, so keep checks the move
      // budget and the remaining arrows separately.
      const int left = steps - s - 1;
      std::unordered_map<std::uint64_t, std::pair<Board, int>> next;
      auto keep = [&](const Board& b, int moves) {
        const int excess = Excess(b, p.goal);
        if (moves + excess > budget || excess > left) return;
        auto [it, fresh] = next.try_emplace(Key(b), b, moves);
        // At the same arrow the same board has the same future, so only its smallest move count
        // matters.
        if (!fresh && moves < it->second.second) it->second.second = moves;
      };
      for (const auto& [key, entry] : layer) {
        const auto& [board, moves] = entry;
        for (int option = 0; option < kCells; ++option) {
          Board b = board;
          if (!Tap(b, option, angle)) continue;
          // The smaller budgets have already failed, so the first win met is a shortest one,
          // whatever order the map is walked in.
          if (b == p.goal) return moves + 1;
          keep(b, moves + 1);
        }
        keep(board, moves);
      }
      layer.swap(next);
    }
  }
  return -1;
}

WinCount CountWins(const Puzzle& p, int budget, const Allowed& allowed) {
  constexpr double kCap = 1e18;
  struct Entry {
    Board board;
    double count, chance;
  };
  std::unordered_map<std::uint64_t, Entry> layer{{Key(p.start), {p.start, 1.0, 1.0}}};
  const int steps = std::min<int>(budget, static_cast<int>(p.opening.size()));
  WinCount wins;
  for (int s = 0; s < steps && !layer.empty(); ++s) {
    const int angle = p.opening[s];
    const int left = budget - s - 1;
    std::unordered_map<std::uint64_t, Entry> next;
    const std::vector<int> options = OpenOptions(allowed, s);
    for (const auto& [key, e] : layer) {
      // Losing taps stay in the divisor although they are dropped below: with nine options open,
      // each gets 1/9 of the board's chance, and a given pair of taps 1/81.
      const double chance = e.chance / static_cast<double>(options.size());
      for (int option : options) {
        Board b = e.board;
        if (option != kSkip && !Tap(b, option, angle)) continue;
        if (option != kSkip && b == p.goal) {
          wins.sequences = std::min(kCap, wins.sequences + e.count);
          wins.chance += chance;
          // The win ends the sequence, so longer ones that pass through the goal are not counted.
          continue;
        }
        if (Excess(b, p.goal) > left) continue;
        auto [it, fresh] = next.try_emplace(Key(b), Entry{b, e.count, chance});
        if (!fresh) {
          // Different tap orders can meet in one board: 3 ways and 4 ways become 7, and their
          // chances add up likewise.
          it->second.count = std::min(kCap, it->second.count + e.count);
          it->second.chance += chance;
        }
      }
    }
    layer.swap(next);
  }
  return wins;
}

int FewestWraps(const Puzzle& p, int budget) {
  std::unordered_map<std::uint64_t, std::pair<Board, int>> layer{{Key(p.start), {p.start, 0}}};
  const int steps = std::min<int>(budget, static_cast<int>(p.opening.size()));
  int best = -1;
  for (int s = 0; s < steps && !layer.empty(); ++s) {
    const int angle = p.opening[s];
    const int left = budget - s - 1;
    std::unordered_map<std::uint64_t, std::pair<Board, int>> next;
    for (const auto& [key, entry] : layer) {
      for (int option = 0; option < kCells; ++option) {
        Board b = entry.first;
        if (!Tap(b, option, angle)) continue;
        const int wraps = entry.second + (Wraps(option, angle) ? 1 : 0);
        if (b == p.goal) {
          // The search goes on after a win, because a longer one within the budget may wrap less.
          if (best < 0 || wraps < best) best = wraps;
          continue;
        }
        if (Excess(b, p.goal) > left) continue;
        auto [it, fresh] = next.try_emplace(Key(b), b, wraps);
        if (!fresh && wraps < it->second.second) it->second.second = wraps;
      }
    }
    layer.swap(next);
  }
  return best;
}

double TopShare(const Puzzle& p, int shortest) {
  if (shortest < 1) return 0;
  using Counts = std::array<std::uint8_t, kCells>;
  std::unordered_map<std::uint64_t, std::pair<Board, Counts>> layer{{Key(p.start), {p.start, Counts{}}}};
  const int steps = std::min<int>(shortest, static_cast<int>(p.opening.size()));
  // No cell can be tapped more than `shortest` times, so this value marks that no win was found.
  int best = shortest + 1;
  for (int s = 0; s < steps && !layer.empty(); ++s) {
    const int angle = p.opening[s];
    const int left = shortest - s - 1;
    std::unordered_map<std::uint64_t, std::pair<Board, Counts>> next;
    for (const auto& [key, entry] : layer) {
      for (int option = 0; option < kCells; ++option) {
        Board b = entry.first;
        if (!Tap(b, option, angle)) continue;
        Counts counts = entry.second;
        ++counts[option];
        if (b == p.goal) {
          best = std::min<int>(best, *std::max_element(counts.begin(), counts.end()));
          continue;
        }
        if (Excess(b, p.goal) > left) continue;
        auto [it, fresh] = next.try_emplace(Key(b), b, counts);
        // The lower peak wins, and equal peaks are settled by comparing the counts themselves, so
        // the choice does not depend on the map's iteration order.
        if (!fresh && std::make_pair(*std::max_element(counts.begin(), counts.end()), counts) <
                          std::make_pair(*std::max_element(it->second.second.begin(), it->second.second.end()),
                                         it->second.second))
          it->second.second = counts;
      }
    }
    layer.swap(next);
  }
  return best > shortest ? 0 : best / static_cast<double>(shortest);
}

double KeepShare(const Puzzle& p, const Allowed& allowed) {
  const int budget = ThreeStarBudget(p);
  const std::vector<int> options = OpenOptions(allowed, 0);
  // The first tap is already spent, so the rest of the win has one move less.
  SearchLimits rest{budget - 1};
  rest.allowed = &allowed;
  int kept = 0;
  for (int option : options) {
    Board b = p.start;
    // The budget is at most the number of opening arrows, so testing it before the tap ensures
    // that opening[0] exists. Losing taps and an open skip still count in the divisor below.
    if (option == kSkip || budget < 1 || !Tap(b, option, p.opening[0])) continue;
    // A first tap that wins at once is tested separately, because ShortestWin looks only for wins
    // of one or more further taps. It goes on from the second arrow, index 1.
    if (b == p.goal || (budget > 1 && ShortestWin(b, p.goal, p.opening, 1, rest) >= 0)) ++kept;
  }
  return options.empty() ? 0 : kept / static_cast<double>(options.size());
}

}  // namespace levels
