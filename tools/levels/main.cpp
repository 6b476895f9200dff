// pillars_level_tool: generates both level catalogues on a difficulty curve, or grades catalogues.
//
//   pillars_level_tool make [--seed N] [--seeds S] [--jobs J] [--resources DIR] [--docs DIR]
//                           [--normal-levels N] [--freestyle-levels N]
//   pillars_level_tool grade [--seeds S] [--normal FILE] [--freestyle FILE]
//   pillars_level_tool docs | check-docs [--seeds S] [--jobs J] [--resources DIR] [--docs DIR]
//
// `make` keeps normal levels 1, 4, 5 and 7 and freestyle level 1 (the tutorials and level 5) of
// the catalogues under DIR/Levels, builds a pool of candidates for every other level, grades
// each one (see Grade.h)
// and chooses the levels along the curve; it rewrites both catalogues and writes
// DOCS/levels.md and DOCS/levels.csv (tools/levels/plot_levels.py draws DOCS/levels.png from it).
// The same seed gives the same files. `docs` grades the catalogues as they are (levels added by
// hand) and rewrites the figures and tables of DOCS/levels.md and the plot's data; `check-docs`
// fails when DOCS/levels.md is not what `docs` would write.
#include <algorithm>
#include <atomic>
#include <optional>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <sstream>
#include <thread>

#include "data/LevelCatalogue.h"
#include "puzzle/LevelLesson.h"
#include "tools/levels/Curve.h"
#include "tools/levels/Generator.h"
#include "tools/levels/Search.h"

namespace levels {
namespace {

struct Options {
  std::uint64_t seed = 13;
  int seeds = 64;
  int jobs = 6;
  int normalLevels = 150, freestyleLevels = 75;
  std::string resources = "resources", docs = "docs", normal, freestyle;
};

// Which ideas a candidate of a kind must show, as in Grade::Ideas.
struct Kind {
  bool wrap = false, spare = false, skip = false, limit = false, twin = false, keep = false;
  bool Shows(const Graded& g) const {
    const Grade& d = g.grade;
    return (!wrap || d.WrapOnly()) && (!spare || d.Spare(g.puzzle) >= 2) && (!skip || d.SkipPays()) &&
           (!limit || d.NearLimit()) && (!twin || d.Twin()) && (!keep || d.keepArrow);
  }
};

struct Job {
  Recipe recipe;
  Kind kind;
  int margin;
  std::uint64_t seed;
};

// Builds, grades and keeps the candidates of the jobs that show their kind, in job order.
std::vector<Candidate> BuildPool(const std::vector<Job>& jobs, const Options& o) {
  std::vector<std::optional<Candidate>> out(jobs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) {
      const Job& job = jobs[i];
      std::mt19937_64 rng(job.seed);
      Puzzle p;
      if (!BuildCandidate(job.recipe, rng, p)) continue;
      // A win far longer than the height to remove says the plan was spoilt: not a candidate.
      const int budget = std::min<int>(static_cast<int>(p.opening.size()), Excess(p.start, p.goal) + 6);
      const int shortest = ShortestWin(p.start, p.goal, p.opening, 0, {budget});
      if (shortest < 0) continue;
      p.loseStarAt = Thresholds(shortest, job.margin);
      if (p.loseStarAt[2] > 255) continue;
      Graded g{p, GradeLevel(p, o.seeds)};
      if (job.kind.Shows(g)) out[i] = Candidate{g, job.margin};
      if (i % 500 == 0) std::fprintf(stderr, "  candidate %zu of %zu\n", i, jobs.size());
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < o.jobs; ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  std::vector<Candidate> pool;
  for (auto& c : out)
    if (c) pool.push_back(*c);
  return pool;
}

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull);
  x ^= x >> 31, x *= 0xBF58476D1CE4E5B9ull, x ^= x >> 29;
  return x;
}

// The level of each catalogue that first shows a useless-looking first arrow that must be used.
constexpr int kKeepLesson[2] = {22, 12};

// The ideas of the normal levels: one new idea a page, then a round of ten in which a single
// column near the limits comes twice.
Kind NormalIdea(int n) {
  Kind k;
  if (n == kKeepLesson[0]) k.keep = true;
  else if (n <= 3) return k;
  else if (n <= 15) k.wrap = n % 2 == 0;
  else if (n <= 30) k.spare = n % 2 == 1;
  else if (n <= 45) k.skip = n % 3 == 0;
  else {
    switch (n % 10) {
      case 0: k.wrap = k.spare = true; break;
      case 1: k.limit = true; break;
      case 2: k.spare = k.skip = true; break;
      case 3: k.limit = k.twin = true; break;
      case 4: k.wrap = k.skip = true; break;
      case 5: k.keep = true; break;
      case 6: k.wrap = true; break;
      case 7: k.skip = k.limit = true; break;
      case 8: k.spare = true; break;
      default: k.limit = k.twin = true; break;
    }
  }
  return k;
}

// What every level of a slot must be, whatever its idea: three-starred by the careful player in
// half of its plays, no cell taking three quarters of the shortest win, a lone column near the
// limits only where that is the idea, no useless-looking first arrow before its lesson and the
// lesson's level one that needs it; levels 2 and 3 winnable without wrapped moves.
bool Fits(const Graded& g, bool freestyle, int n, const Kind& idea) {
  const Grade& d = g.grade;
  if (!d.CarefulEnough() || d.topShare >= 0.75) return false;
  if (d.tall == 1 && !(idea.limit && !idea.twin)) return false;
  const int lesson = kKeepLesson[freestyle];
  if (n < lesson && d.uselessFirst) return false;
  if (n == lesson && (!d.keepArrow || LevelLesson::NearLimit(g.puzzle.start))) return false;
  return freestyle || (n != 2 && n != 3) || d.fewestWraps == 0;
}

// Freestyle levels all have shapes; the normal mode's ideas join them page by page.
Kind FreestyleIdea(int n) {
  Kind k;
  if (n == kKeepLesson[1]) k.keep = true;
  if (n <= 15) return k;
  if (n <= 30) k.spare = n % 2 == 0;
  else if (n <= 45) k.wrap = n % 2 == 1;
  else if (n <= 60) (n % 2 ? k.skip : k.limit) = true;
  else return NormalIdea(n);
  return k;
}

// The margin of the first threshold over the shortest win: it shrinks as the game goes on.
int NormalMargin(int n) { return n <= 40 ? 3 : n <= 100 ? 2 : 1; }
int FreestyleMargin(int n) { return n <= 25 ? 3 : n <= 50 ? 2 : 1; }

// The curve: a rising ramp with a five-level pattern: three steps up, a hard level, a breather.
double Target(int n, int count, double low, double high) {
  static constexpr double kPattern[5] = {6, -3, -1.5, 0, 1.5};  // by n mod 5: 0 is the hard one
  // Slow at first, so that a casual player collects the stars that open the freestyle mode.
  const double ramp = low + (high - low) * std::pow((n - 1) / double(count - 1), 1.3);
  return ramp + kPattern[n % 5];
}

std::vector<Job> Jobs(bool freestyle, std::uint64_t seed) {
  std::vector<Job> jobs;
  const std::vector<Kind> kinds = {
      {}, {true}, {false, true}, {false, false, true}, {false, false, false, true}, {true, true},
      {false, false, true, true}, {true, false, false, true}, {false, true, true}, {true, false, true},
      {false, true, false, true}, {false, false, false, true, true}, {false, false, false, false, false, true},
      {false, true, false, false, false, true}};
  struct Tier {
    int margin, low, high;
  };
  const std::vector<Tier> tiers = freestyle ? std::vector<Tier>{{3, 3, 8}, {2, 5, 12}, {1, 7, 15}}
                                            : std::vector<Tier>{{3, 3, 10}, {2, 6, 16}, {1, 9, 22}};
  for (const Tier& tier : tiers)
    for (std::size_t ki = 0; ki < kinds.size(); ++ki) {
      const Kind& kind = kinds[ki];
      // Piles need long levels, two piles longer ones.
      const int low = kind.twin ? 28 : kind.limit && !freestyle ? 14 : tier.low;
      const int high = kind.twin ? 36 : kind.limit && !freestyle ? tier.high + 6 : tier.high;
      for (int taps = low; taps <= high; ++taps)
        for (int rep = 0; rep < (kind.limit ? 10 : 7); ++rep) {
          Job job{{}, kind, tier.margin, Mix(seed, jobs.size())};
          std::mt19937_64 rng(Mix(job.seed, 1));
          job.recipe.taps = taps;
          job.recipe.wrap = kind.wrap;
          job.recipe.skip = kind.skip;
          job.recipe.limit = kind.limit;
          job.recipe.piles = kind.twin ? 2 : 1;
          job.recipe.keepArrow = kind.keep;
          job.recipe.spare = kind.spare ? 2 + int(rng() % 3) : int(rng() % 2);
          if (freestyle) {
            job.recipe.shape = int(rng() % ShapeCount());
            job.recipe.amplitude = kind.limit ? 12 + int(rng() % 6) : 1 + int(rng() % (2 + 2 * (3 - tier.margin)));
          }
          jobs.push_back(job);
        }
    }
  return jobs;
}

// Grades the levels at their places (their numbers), spread over the jobs.
void GradeAll(const std::vector<Graded*>& levels, const Options& o) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, o.jobs); ++t)
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < levels.size();) levels[i]->grade = GradeLevel(levels[i]->puzzle, o.seeds);
    });
  for (auto& t : threads) t.join();
}

std::vector<Graded> MakeCatalogue(bool freestyle, const std::string& path, const Options& o,
                                  std::vector<std::string>& notes) {
  const int count = freestyle ? o.freestyleLevels : o.normalLevels;
  if (const std::string fault = LevelCatalogue::PageFault(std::size_t(count), freestyle ? "--freestyle-levels" : "--normal-levels");
      !fault.empty() || count <= 0)
    throw std::runtime_error(fault.empty() ? "a catalogue needs at least one page of levels" : fault);
  std::map<int, Graded> kept;
  for (const Puzzle& p : ReadCatalogue(path, freestyle))
    if (freestyle ? p.number == 1 : p.number == 1 || p.number == 4 || p.number == 5 || p.number == 7)
      kept[p.number] = Graded{p, GradeLevel(p, o.seeds)};
  std::vector<Candidate> pool = BuildPool(Jobs(freestyle, Mix(o.seed, freestyle)), o);
  std::fprintf(stderr, "%s: %zu candidates\n", path.c_str(), pool.size());
  std::vector<Slot> slots(count);
  // The curve spans what the pool offers: from its easier tenth to its hardest fiftieth.
  std::vector<double> scores;
  for (const Candidate& c : pool)
    if (c.graded.grade.CarefulEnough()) scores.push_back(c.graded.grade.difficulty);
  std::sort(scores.begin(), scores.end());
  if (scores.empty()) throw std::runtime_error(path + ": no candidate the careful player three-stars");
  const double low = scores[scores.size() / 10], high = scores[scores.size() * 49 / 50];
  std::fprintf(stderr, "%s: curve from %.1f to %.1f\n", path.c_str(), low, high);
  for (int n = 1; n <= count; ++n) {
    Slot& s = slots[n - 1];
    s.target = Target(n, count, low, high);
    s.breather = n % 5 == 1;
    s.margin = freestyle ? FreestyleMargin(n) : NormalMargin(n);
    const Kind idea = freestyle ? FreestyleIdea(n) : NormalIdea(n);
    s.idea = [idea](const Graded& g) { return idea.Shows(g); };
    s.fits = [idea, freestyle, n](const Graded& g) { return Fits(g, freestyle, n, idea); };
  }
  // The pool is graded as no level in particular, with one skip; graded again at their places,
  // with the skips held there, the levels must still fit, or their candidates leave the pool.
  std::vector<std::string> own;
  std::vector<Graded> levels;
  for (;;) {
    own.clear();
    std::vector<int> picks;
    levels = Assemble(slots, kept, pool, own, &picks);
    std::vector<Graded*> all;
    for (Graded& g : levels) all.push_back(&g);
    GradeAll(all, o);
    std::vector<bool> drop(pool.size(), false);
    bool dropped = false;
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (picks[i] >= 0 && !slots[i].fits(levels[i])) drop[std::size_t(picks[i])] = dropped = true;
    if (!dropped) break;
    std::vector<Candidate> rest;
    for (std::size_t c = 0; c < pool.size(); ++c)
      if (!drop[c]) rest.push_back(pool[c]);
    std::fprintf(stderr, "%s: %zu levels no longer fit at their places\n", path.c_str(), pool.size() - rest.size());
    pool.swap(rest);
  }
  for (auto& note : own) notes.push_back(std::string(freestyle ? "freestyle " : "normal ") + note);
  return levels;
}

double StarsUpTo(const std::vector<Graded>& levels, std::size_t n) {
  double stars = 0;
  for (std::size_t i = 0; i < n && i < levels.size(); ++i) stars += levels[i].grade.greedy.meanStars;
  return stars;
}

constexpr const char* kStarsLine = "The greedy player's expected stars: ";

std::string StarsLine(const std::vector<Graded>& normal, const std::vector<Graded>& freestyle) {
  char line[256];
  std::snprintf(line, sizeof line, "%s%.1f after 45 normal levels, %.1f after all %zu (freestyle opens at 90); %.1f over the %zu freestyle levels.\n",
                kStarsLine, StarsUpTo(normal, 45), StarsUpTo(normal, normal.size()), normal.size(),
                StarsUpTo(freestyle, freestyle.size()), freestyle.size());
  return line;
}

std::string Tables(const std::vector<Graded>& normal, const std::vector<Graded>& freestyle) {
  return "## Normal levels\n\n" + BandTable(normal) + "\n" + MarkdownTable(normal) + "\n## Freestyle levels\n\n" +
         BandTable(freestyle) + "\n" + MarkdownTable(freestyle);
}

void WriteDocs(const Options& o, const std::vector<Graded>& normal, const std::vector<Graded>& freestyle,
               const std::vector<std::string>& notes) {
  WriteCsv(o.docs + "/levels-normal.csv", normal);
  WriteCsv(o.docs + "/levels-freestyle.csv", freestyle);
  std::ofstream md(o.docs + "/levels.md");
  md << "# Levels\n\n"
        "Both catalogues are made by `pillars_level_tool make --seed " << o.seed << " --seeds " << o.seeds
     << "` (tools/levels/) and plotted by `tools/levels/plot_levels.py`. The tool builds candidates backwards from "
        "their goals around an idea, grades each one with the game's own rules and picks the levels along a "
        "rising curve: three steps up, a hard level, a breather, and no level easier than the one five places "
        "before it. Normal levels 1, 4 and 7 and freestyle level 1 are kept as the tutorials need them, and "
        "normal level 5 as it was; levels 2 and 3 have three-star wins without wrapped moves, which level 4 "
        "teaches. Every other level "
        "is three-starred by the careful player in at least half of its plays, no cell takes three quarters "
        "of its shortest win, and a lone column near the limits is the idea of two levels in ten from level 46 "
        "on. On a tutorial level the script leaves one way to play, so its figures follow the script and its "
        "difficulty is near 0.\n\n"
        "![difficulty and three-star rates](levels.png)\n\n"
        "## What the columns mean\n\n"
        "- **Ideas**: *wrap*: every three-star win needs two or more moves that wrap around an edge, and "
        "half of its moves wrap (**Wraps** gives the fewest); *spare*: the opening "
        "holds two or more arrows more than the shortest win needs; *limit*: a column starts at 13 or more "
        "from 0, near the ±20 limits; *twin*: two or more such columns; *skip*: skipping an arrow of the "
        "opening gives a shorter win than taps alone; *keep*: no tap under the first arrow comes closer to the "
        "goal, yet skipping it loses the third star; *shape*: a freestyle target map with a shape.\n"
        "- **Lesson**: the line the game shows before play, worked out from the catalogue: *limit* on the "
        "first level that starts with a column at ±19, *keep* on the first level (tutorials aside) whose first "
        "arrow looks useless.\n"
        "- **Shortest**: fewest taps that win with the opening arrows only (the proof of three stars). "
        "**Top cell**: the share of the most-tapped cell in the shortest win that spreads its taps most. "
        "**With skips**: fewest moves when arrows of the opening may be skipped.\n"
        "- **3-star wins**: distinct tap sequences that win with three stars inside the opening. "
        "**Open first taps**: share of the nine first taps after which a three-star win stays open.\n"
        "- **Greedy** taps what most lowers Σ|height − target| under the current arrow; the **planner** "
        "searches every tap sequence over the four arrows on screen; the **careful** player is the planner "
        "with the **Skips** a player holds at the level (one, and one for every 30 stars, counting two stars "
        "a level before it and the 90 that open the freestyle mode), spent only where its plan over the four "
        "arrows gets better. *Win* counts the plays won before the last star is lost (a play stops there). "
        "All play "
     << o.seeds << " seeds of the random arrows after the opening, drawn in the game's order; "
        "on tutorial levels they play what the script allows.\n"
        "- **Difficulty** (0–100): 30 × the greedy player's missed three-star share + 25 × that of a player "
        "who plans over two arrows with the skips held (the look-ahead a level asks for) + 15 × the careful "
        "player's + 15 × the share of first taps that close the three-star win + 15 × the rarity of "
        "three-star wins among random taps (−log10 of the chance, capped at 12).\n\n";
  md << StarsLine(normal, freestyle) << "\n";
  if (!notes.empty()) {
    md << "Where the curve gave way:\n\n";
    for (const auto& n : notes) md << "- " << n << "\n";
    md << "\n";
  }
  md << Tables(normal, freestyle);
}

// DOCS/levels.md with the figures and tables of these grades, its other text kept.
std::string RefreshedDocs(const std::string& old, const std::vector<Graded>& normal, const std::vector<Graded>& freestyle) {
  const std::size_t stars = old.find(kStarsLine), tables = old.find("## Normal levels\n");
  if (stars == std::string::npos || tables == std::string::npos || tables < stars)
    throw std::runtime_error("levels.md: no line of expected stars or no table of normal levels");
  const std::size_t starsEnd = old.find('\n', stars);
  return old.substr(0, stars) + StarsLine(normal, freestyle) + old.substr(starsEnd + 1, tables - starsEnd - 1) +
         Tables(normal, freestyle);
}

// Both shipped catalogues graded, the levels spread over the jobs.
std::pair<std::vector<Graded>, std::vector<Graded>> GradeShipped(const Options& o) {
  std::vector<Graded> both[2];
  for (int mode = 0; mode < 2; ++mode) {
    const char* name = mode ? "/Levels/freestyle_levels.json" : "/Levels/normal_levels.json";
    for (const Puzzle& p : ReadCatalogue(o.resources + name, mode == 1)) both[mode].push_back({p, {}});
  }
  std::vector<Graded*> all;
  for (auto& mode : both)
    for (Graded& g : mode) all.push_back(&g);
  GradeAll(all, o);
  return {std::move(both[0]), std::move(both[1])};
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Docs(const Options& o, bool check) {
  const std::string path = o.docs + "/levels.md";
  const std::string old = ReadText(path);
  const auto [normal, freestyle] = GradeShipped(o);
  const std::string fresh = RefreshedDocs(old, normal, freestyle);
  if (check) {
    if (fresh == old) return std::printf("%s: the grades of all %zu levels match the catalogues\n", path.c_str(),
                                         normal.size() + freestyle.size()), 0;
    std::istringstream a(old), b(fresh);
    std::string was, is;
    while (std::getline(a, was) && std::getline(b, is) && was == is) {}
    std::fprintf(stderr, "%s does not match the catalogues under %s; pillars_level_tool docs rewrites it.\n  docs:  %s\n  grade: %s\n",
                 path.c_str(), o.resources.c_str(), was.c_str(), is.c_str());
    return 1;
  }
  std::ofstream(path, std::ios::binary) << fresh;
  WriteCsv(o.docs + "/levels-normal.csv", normal);
  WriteCsv(o.docs + "/levels-freestyle.csv", freestyle);
  std::printf("wrote %s and the plot's data (tools/levels/plot_levels.py %s draws the plot)\n", path.c_str(), o.docs.c_str());
  return 0;
}

int Make(const Options& o) {
  std::vector<std::string> notes;
  const std::string normalPath = o.resources + "/Levels/normal_levels.json";
  const std::string freestylePath = o.resources + "/Levels/freestyle_levels.json";
  const auto normal = MakeCatalogue(false, normalPath, o, notes);
  const auto freestyle = MakeCatalogue(true, freestylePath, o, notes);
  if (normal.size() != std::size_t(o.normalLevels) || freestyle.size() != std::size_t(o.freestyleLevels)) {
    for (auto& n : notes) std::fprintf(stderr, "%s\n", n.c_str());
    return 1;
  }
  WriteCatalogue(normalPath, normal);
  WriteCatalogue(freestylePath, freestyle);
  WriteDocs(o, normal, freestyle, notes);
  for (auto& n : notes) std::fprintf(stderr, "%s\n", n.c_str());
  std::printf("greedy stars: %.1f after 45 normal levels, %.1f after %zu\n", StarsUpTo(normal, 45),
              StarsUpTo(normal, normal.size()), normal.size());
  return 0;
}

int GradeFiles(const Options& o) {
  for (const auto& [path, freestyle] : {std::pair{o.normal, false}, std::pair{o.freestyle, true}}) {
    if (path.empty()) continue;
    std::vector<Graded> levels;
    for (const Puzzle& p : ReadCatalogue(path, freestyle)) levels.push_back({p, GradeLevel(p, o.seeds)});
    std::printf("## %s\n\n%s\n", path.c_str(), MarkdownTable(levels).c_str());
    const std::vector<std::string> faults = CarefulFaults(levels);
    for (const auto& f : faults) std::printf("%s: %s\n", path.c_str(), f.c_str());
    if (faults.empty()) std::printf("%s: the careful player three-stars every level in at least half of its plays\n", path.c_str());
  }
  return 0;
}

}  // namespace
}  // namespace levels

int main(int argc, char** argv) {
  using namespace levels;
  Options o;
  const std::string command = argc > 1 ? argv[1] : "";
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--seed") o.seed = std::stoull(value);
    else if (flag == "--seeds") o.seeds = std::stoi(value);
    else if (flag == "--jobs") o.jobs = std::stoi(value);
    else if (flag == "--resources") o.resources = value;
    else if (flag == "--docs") o.docs = value;
    else if (flag == "--normal") o.normal = value;
    else if (flag == "--freestyle") o.freestyle = value;
    else if (flag == "--normal-levels") o.normalLevels = std::stoi(value);
    else if (flag == "--freestyle-levels") o.freestyleLevels = std::stoi(value);
    else return std::fprintf(stderr, "pillars_level_tool: unknown flag %s\n", flag.c_str()), 2;
  }
  try {
    if (command == "make") return Make(o);
    if (command == "grade") return GradeFiles(o);
    if (command == "docs" || command == "check-docs") return Docs(o, command == "check-docs");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pillars_level_tool: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: pillars_level_tool make [--seed N] [--seeds S] [--jobs J] [--resources DIR] [--docs DIR]\n"
               "                               [--normal-levels N] [--freestyle-levels N]   (multiples of 15)\n"
               "       pillars_level_tool grade [--seeds S] [--normal FILE] [--freestyle FILE]\n"
               "       pillars_level_tool docs | check-docs [--seeds S] [--jobs J] [--resources DIR] [--docs DIR]\n");
  return 2;
}
