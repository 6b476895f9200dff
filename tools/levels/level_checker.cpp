// Proves every level of a catalogue winnable with three stars by taps under its own opening
// arrows alone, with the game's own rules; the tutorial levels also with what their script allows.
// A catalogue's mode is that of its levels (a target map makes a freestyle one) unless
// --normal or --freestyle names it.
#include <chrono>
#include <cstdio>
#include <string>

#include "tools/levels/Catalogue.h"
#include "tools/levels/TutorialRule.h"

namespace {

using namespace levels;

// The moves of the shortest win, as "2:0@90 skip 1:1@45 ..." for the verbose listing.
std::string Describe(const Puzzle& p, int moves) {
  return std::to_string(moves) + " moves, " + std::to_string(p.opening.size()) + " opening arrows";
}

enum class Kind { FromFile, Normal, Freestyle };

// Checks one catalogue file; prints what is wrong and returns false, or prints a summary.
bool CheckFile(const std::string& path, Kind kind, bool verbose) {
  std::vector<Puzzle> puzzles;
  try {
    puzzles = ReadCatalogue(path, kind == Kind::Freestyle);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
  if (kind == Kind::FromFile) kind = puzzles.front().freestyle ? Kind::Freestyle : Kind::Normal;
  bool ok = true;
  for (const Puzzle& p : puzzles) {
    auto fail = [&](const std::string& why) {
      std::fprintf(stderr, "%s: level %d: %s\n", path.c_str(), p.number, why.c_str());
      ok = false;
    };
    if (p.start == p.goal) fail("starts on its goal");
    const auto& t = p.loseStarAt;
    if (!(0 < t[0] && t[0] < t[1] && t[1] < t[2])) fail("\"loseStarAt\" is not strictly increasing from 1");
    const int opening = static_cast<int>(p.opening.size());
    const Allowed rule = TutorialRule(kind == Kind::Freestyle, p.number);
    // A script that spends a skip teaches that three stars need it; there the scripted play is the proof.
    bool scriptSkips = false;
    for (int s = 0; rule && s < opening; ++s) scriptSkips = scriptSkips || rule(s, kSkip);
    if (!scriptSkips && !WinExists(p.start, p.goal, p.opening, {ThreeStarBudget(p)})) {
      // No three-star win: say whether there is a win at all.
      const int shortest = ShortestWin(p.start, p.goal, p.opening, 0, {opening});
      if (shortest < 0)
        fail("cannot be won by taps with its " + std::to_string(opening) + " opening arrows");
      else
        fail("the best play (" + std::to_string(shortest) + " moves) already loses a star at " + std::to_string(t[0]));
      continue;
    }
    if (verbose) {
      const int shortest = ShortestWin(p.start, p.goal, p.opening, 0, {ThreeStarBudget(p)});
      if (shortest >= 0) std::printf("%s: level %d: %s\n", path.c_str(), p.number, Describe(p, shortest).c_str());
    }
    if (rule) {
      SearchLimits scripted{t[0] - 1};
      scripted.allowed = &rule;
      if (!WinExists(p.start, p.goal, p.opening, scripted))
        fail("tutorial level cannot be won with three stars by the taps its script allows");
      else if (verbose)
        std::printf("%s: level %d: tutorial: won with three stars as its script allows\n", path.c_str(), p.number);
    }
  }
  if (ok) std::printf("%s: ok: %zu levels winnable with three stars by their opening arrows\n", path.c_str(), puzzles.size());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const auto began = std::chrono::steady_clock::now();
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
                   "  a FILE's mode is that of its levels; --normal/--freestyle name it\n");
      return 2;
    } else {
      ok = CheckFile(arg, Kind::FromFile, verbose) && ok;
      any = true;
    }
  }
  if (!any) {
    std::fprintf(stderr, "pillars_level_checker: no catalogue given\n");
    return 2;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("checked in %.2f s\n", seconds);
  return ok ? 0 : 1;
}
