// Proves every level of a catalogue winnable with its own opening arrows, using the game's
// move table; the tutorial levels also with taps on the one cell their script opens.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Constants.h"
#include "data/LevelCatalogue.h"
#include "puzzle/HeightSolver.h"

namespace {

using Level = LevelSceneControllerRecords::Level;
using Board = std::array<int, 9>;  // heights in COLUMN_ORDER
constexpr int kSkip = 9;           // the option that passes an arrow without a move
constexpr std::array<int, 8> kAngles{0, 45, 90, 135, 180, 225, 270, 315};

// raisedBy[cell][angle index]: the cell that rises, from the game's own move table.
std::array<std::array<int, 8>, 9> RaisedTable() {
  std::array<std::array<int, 8>, 9> table{};
  for (int c = 0; c < 9; ++c)
    for (int a = 0; a < 8; ++a) {
      const std::string up = HeightSolver::Solve(Constants::COLUMN_ORDER[c], kAngles[a]);
      for (int r = 0; r < 9; ++r)
        if (Constants::COLUMN_ORDER[r] == up) table[c][a] = r;
    }
  return table;
}

int AngleIndex(int angle) {
  for (int a = 0; a < 8; ++a)
    if (kAngles[a] == angle) return a;
  return -1;
}

std::uint64_t Key(const Board& b) {
  std::uint64_t k = 0;
  for (int h : b) k = (k << 6) | static_cast<std::uint64_t>(h + 32);
  return k;
}

// Total height above the goal: every move lowers it by at most one.
int Excess(const Board& b, const Board& goal) {
  int e = 0;
  for (int i = 0; i < 9; ++i) e += b[i] > goal[i] ? b[i] - goal[i] : 0;
  return e;
}

// Which option (cell index or kSkip) the player may take at a step of the opening arrows.
using Allowed = std::function<bool(std::size_t step, int option)>;

struct Solution {
  std::vector<int> options;  // one per arrow used, kSkip for a skip
  int moves = 0;
};

// The win with the fewest moves that uses the level's opening arrows in order, or nullopt.
std::optional<Solution> Solve(const Level& level, const Allowed& allowed) {
  static const auto raisedBy = RaisedTable();
  Board start{}, goal{};
  for (int i = 0; i < 9; ++i) {
    start[i] = level.columns[i];
    goal[i] = level.mapNumbers.empty() ? 0 : level.mapNumbers[i];
  }
  struct Node {
    Board board;
    int moves;
    std::uint64_t parent;
    int option;
  };
  const std::size_t steps = level.sequence.size();
  std::vector<std::unordered_map<std::uint64_t, Node>> layers(steps + 1);
  layers[0].emplace(Key(start), Node{start, 0, 0, -1});
  std::optional<std::pair<std::size_t, std::uint64_t>> best;  // layer and key of the best win
  int bestMoves = 1 << 30;
  for (std::size_t s = 0; s < steps; ++s) {
    const int a = AngleIndex(level.sequence[s]);
    const int left = static_cast<int>(steps - s - 1);
    for (const auto& [key, node] : layers[s]) {
      for (int option = 0; option <= kSkip; ++option) {
        if (allowed && !allowed(s, option)) continue;
        Board next = node.board;
        int moves = node.moves;
        if (option != kSkip) {
          const int up = raisedBy[option][a];
          if (--next[option] <= -20 || ++next[up] >= 20) continue;  // either bound loses
          ++moves;
        }
        if (option != kSkip && next == goal) {  // a win is tested after every move
          if (moves < bestMoves) {
            bestMoves = moves;
            layers[s + 1][Key(next)] = Node{next, moves, key, option};
            best = {s + 1, Key(next)};
          }
          continue;
        }
        if (Excess(next, goal) > left) continue;
        auto [it, inserted] = layers[s + 1].try_emplace(Key(next), Node{next, moves, key, option});
        if (!inserted && moves < it->second.moves) it->second = Node{next, moves, key, option};
      }
    }
  }
  if (!best) return std::nullopt;
  Solution solution;
  solution.moves = bestMoves;
  for (auto [layer, key] = *best; layer > 0; --layer) {
    const Node& node = layers[layer].at(key);
    solution.options.insert(solution.options.begin(), node.option);
    key = node.parent;
  }
  return solution;
}

std::string Describe(const Level& level, const Solution& solution) {
  std::string text;
  for (std::size_t i = 0; i < solution.options.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += solution.options[i] == kSkip ? std::string("skip")
                                         : Constants::COLUMN_ORDER[solution.options[i]] + "@" +
                                               std::to_string(level.sequence[i]);
  }
  return text + " (" + std::to_string(solution.moves) + " moves)";
}

int CellIndex(const std::string& tag) {
  for (int i = 0; i < 9; ++i)
    if (Constants::COLUMN_ORDER[i] == tag) return i;
  return -1;
}

// The taps that a tutorial script allows: one open cell, and on normal level 7 a tap on 2:0,
// then a skip, then taps on 1:1.
Allowed TutorialRule(bool freestyle, int number) {
  auto only = [](const char* tag) {
    const int cell = CellIndex(tag);
    return Allowed([cell](std::size_t, int option) { return option == cell; });
  };
  if (freestyle) return number == 1 ? only("2:2") : Allowed{};
  if (number == 1) return only("2:2");
  if (number == 4) return only("1:0");
  if (number == 7) {
    const int first = CellIndex("2:0"), rest = CellIndex("1:1");
    return [first, rest](std::size_t step, int option) {
      return step == 0 ? option == first : step == 1 ? option == kSkip : option == rest;
    };
  }
  return {};
}

enum class Kind { Plain, Normal, Freestyle };

// Checks one catalogue file; prints what is wrong and returns false, or prints a summary.
bool CheckFile(const std::string& path, Kind kind, bool verbose) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  LevelCatalogue::Levels levels;
  try {
    levels = LevelCatalogue::Parse(text.str(), path);
  } catch (const CatalogueError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
  bool ok = true;
  for (const Level& level : levels.levels) {
    const int n = level.levelNumber;
    auto fail = [&](const std::string& why) {
      std::fprintf(stderr, "%s: level %d: %s\n", path.c_str(), n, why.c_str());
      ok = false;
    };
    if (level.columns == std::vector<std::int32_t>(level.mapNumbers.begin(), level.mapNumbers.end()) ||
        (level.mapNumbers.empty() && level.columns == std::vector<std::int32_t>(9, 0)))
      fail("starts on its goal");
    const std::optional<Solution> solution = Solve(level, {});
    if (!solution) {
      fail("cannot be won with its " + std::to_string(level.sequence.size()) + " opening arrows");
      continue;
    }
    if (verbose) std::printf("%s: level %d: %s\n", path.c_str(), n, Describe(level, *solution).c_str());
    const auto& t = level.loseStarAt;
    if (!(t[0] < t[1] && t[1] < t[2]))
      fail("\"loseStarAt\" is not strictly increasing");
    if (solution->moves >= t[0])
      fail("the best play (" + std::to_string(solution->moves) + " moves) already loses a star at " +
           std::to_string(t[0]));
    if (kind != Kind::Plain) {
      if (Allowed rule = TutorialRule(kind == Kind::Freestyle, n)) {
        const std::optional<Solution> scripted = Solve(level, rule);
        if (!scripted)
          fail("tutorial level cannot be won with the taps its script allows");
        else if (verbose)
          std::printf("%s: level %d: tutorial: %s\n", path.c_str(), n, Describe(level, *scripted).c_str());
      }
    }
  }
  if (ok) std::printf("%s: ok: %zu levels winnable with their opening arrows\n", path.c_str(), levels.levels.size());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false, ok = true, any = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-v" || arg == "--verbose") {
      verbose = true;
    } else if ((arg == "--normal" || arg == "--freestyle") && i + 1 < argc) {
      ok = CheckFile(argv[++i], arg == "--normal" ? Kind::Normal : Kind::Freestyle, verbose) && ok;
      any = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr,
                   "usage: pillars_level_checker [-v] [--normal FILE] [--freestyle FILE] [FILE...]\n"
                   "  --normal/--freestyle also check the tutorial levels of that mode\n");
      return 2;
    } else {
      ok = CheckFile(arg, Kind::Plain, verbose) && ok;
      any = true;
    }
  }
  if (!any) {
    std::fprintf(stderr, "pillars_level_checker: no catalogue given\n");
    return 2;
  }
  return ok ? 0 : 1;
}
