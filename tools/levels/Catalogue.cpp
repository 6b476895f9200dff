// Catalogue files and reports of graded levels.
#include "tools/levels/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/LevelCatalogue.h"
#include "puzzle/LevelLesson.h"

namespace levels {

// Converts catalogue records to puzzles and back, and turns graded levels into a catalogue file,
// CSV rows, Markdown tables or a list of complaints. Reading passes the whole file through the
// game's parser before any puzzle is built, and writing passes the finished text through the same
// parser before the file is touched. Records hold arrows in degrees and puzzles hold them as angle
// indexes, so both conversions must change together. The report functions only format figures
// already stored in each grade; they run no search or play of their own.
Puzzle FromLevel(const LevelSceneControllerRecords::Level& level, bool freestyle) {
  Puzzle p;
  p.number = level.levelNumber;
  p.freestyle = freestyle;
  for (int i = 0; i < kCells; ++i) {
    p.start[i] = level.columns[i];
    // A record without a target map means a flat goal, so every cell aims at height 0.
    p.goal[i] = level.mapNumbers.empty() ? 0 : level.mapNumbers[i];
  }
  for (int angle : level.sequence) p.opening.push_back(AngleIndex(angle));
  for (int k = 0; k < 3; ++k) p.loseStarAt[k] = level.loseStarAt[k];
  return p;
}

LevelSceneControllerRecords::Level ToLevel(const Puzzle& p) {
  LevelSceneControllerRecords::Level level;
  // The casts to 8 bits wrap silently, so the number and the thresholds must stay within 0 to 255;
  // 256 would come out as 0.
  level.levelNumber = static_cast<std::uint8_t>(p.number);
  level.columns.assign(p.start.begin(), p.start.end());
  for (int k = 0; k < 3; ++k) level.loseStarAt[k] = static_cast<std::uint8_t>(p.loseStarAt[k]);
  // The goal is stored for freestyle puzzles alone. For others the map stays empty and FromLevel
  // reads it back as zeros, so a nonzero goal survives the round trip only with the freestyle flag
  // set.
  if (p.freestyle)
    for (int h : p.goal) level.mapNumbers.push_back(static_cast<std::int8_t>(h));
  for (int a : p.opening) level.sequence.push_back(AngleDegrees(a));
  return level;
}

std::vector<Puzzle> ReadCatalogue(const std::string& path, bool freestyle) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const LevelCatalogue::Levels levels = LevelCatalogue::Parse(text.str(), path);
  // PageFault hands back its complaint as text, empty when there is none, so it is turned into an
  // exception here. WriteCatalogue does not call it.
  if (const std::string fault = LevelCatalogue::PageFault(levels.levels.size(), path); !fault.empty())
    throw std::runtime_error(fault);
  std::vector<Puzzle> puzzles;
  for (const auto& level : levels.levels) puzzles.push_back(FromLevel(level, freestyle || !level.mapNumbers.empty()));
  return puzzles;
}

namespace {

template <class List>
std::string JsonList(const List& list) {
  // The separator goes before each item except the first, so an empty list gives "[]", which is
  // what a level without a target map gets for its mapNumbers.
  std::string s = "[";
  for (std::size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + std::to_string(int(list[i]));
  return s + "]";
}

}  // namespace

void WriteCatalogue(const std::string& path, const std::vector<Graded>& levels) {
  std::string text = "{\n  \"levels\": [\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto level = ToLevel(levels[i].puzzle);
    text += "    {\"levelNumber\": " + std::to_string(level.levelNumber) + ", \"columns\": " + JsonList(level.columns) +
            ", \"loseStarAt\": " + JsonList(level.loseStarAt) + ", \"mapNumbers\": " + JsonList(level.mapNumbers) +
            ", \"sequence\": " + JsonList(level.sequence) + "}" + (i + 1 < levels.size() ? ",\n" : "\n");
  }
  text += "  ]\n}\n";
  // This has to run before the stream opens: opening truncates the file, so a throw here leaves
  // the previous catalogue as it was.
  LevelCatalogue::Parse(text, path);  // what the game cannot read must not be written
  std::ofstream(path, std::ios::binary) << text;
}

void WriteCsv(const std::string& path, const std::vector<Graded>& levels) {
  std::ofstream out(path);
  // Rates go out as fractions from 0 to 1, unlike the percentages in the Markdown tables.
  out << "level,difficulty,greedy3,planner3,careful3,greedyStars\n";
  for (const auto& [p, g] : levels)
    out << p.number << ',' << g.difficulty << ',' << g.greedy.threeStars << ',' << g.planner.threeStars << ','
        << g.careful.threeStars << ',' << g.greedy.meanStars << '\n';
}

namespace {

// The lesson each level shows before play, as the game works it out from the catalogue.
std::vector<LevelLesson::Lesson> Lessons(const std::vector<Graded>& levels) {
  // LessonFor receives the whole list along with a mode and number, so all records are built
  // before the first lesson is asked for. The result keeps the order of the input, and
  // MarkdownTable pairs the two by index.
  std::vector<LevelSceneControllerRecords::Level> records;
  for (const auto& g : levels) records.push_back(ToLevel(g.puzzle));
  std::vector<LevelLesson::Lesson> lessons;
  for (const auto& g : levels)
    lessons.push_back(LevelLesson::LessonFor(records, g.puzzle.freestyle, g.puzzle.number));
  return lessons;
}

}  // namespace

std::string MarkdownTable(const std::vector<Graded>& levels) {
  std::string t =
      "| Level | Ideas | Lesson | Shortest | Top cell | Wraps | With skips | Opening | Stars lost at | 3-star wins | "
      "Open first taps | Greedy win / 3★ | Planner win / 3★ | Skips | Careful win / 3★ | Greedy stars so far | "
      "Difficulty |\n"
      "|---:|---|---|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  const std::vector<LevelLesson::Lesson> lessons = Lessons(levels);
  // Running sum of the greedy player's mean stars: levels averaging 2.5 and 2.0 show 2.5 and then
  // 4.5.
  double stars = 0;
  // A row that outgrew this buffer would be cut by snprintf and lose its closing newline, running
  // into the next row; enlarge it when adding columns.
  char row[640];
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto& [p, g] = levels[i];
    stars += g.greedy.meanStars;
    const char* lesson = lessons[i] == LevelLesson::Lesson::NearLimit  ? "limit"
                         : lessons[i] == LevelLesson::Lesson::KeepArrow ? "keep"
                                                                         : "-";
    // A negative shortest means no win was found within the search budget, so the share keeps its
    // dash.
    char top[16] = "-";
    if (g.shortest >= 0) std::snprintf(top, sizeof top, "%.0f%%", 100 * g.topShare);
    std::snprintf(row, sizeof row,
                  "| %d | %s | %s | %d | %s | %d | %d | %zu | %d, %d, %d | %.3g | %.0f%% | %.0f%% / %.0f%% | "
                  "%.0f%% / %.0f%% | %d | %.0f%% / %.0f%% | %.1f | %.1f |\n",
                  p.number, g.Ideas(p).c_str(), lesson, g.shortest, top, g.fewestWraps,
                  g.shortestWithSkips, p.opening.size(), p.loseStarAt[0], p.loseStarAt[1], p.loseStarAt[2],
                  g.threeStarWins, 100 * g.keepShare, 100 * g.greedy.win, 100 * g.greedy.threeStars,
                  100 * g.planner.win, 100 * g.planner.threeStars, g.skips, 100 * g.careful.win,
                  100 * g.careful.threeStars, stars, g.difficulty);
    t += row;
  }
  return t;
}

std::string BandTable(const std::vector<Graded>& levels) {
  std::string t = "| Levels | Greedy 3★ | Careful 3★ | Careful under half |\n|---|---:|---:|---:|\n";
  char row[160];
  for (std::size_t first = 0; first < levels.size(); first += LevelCatalogue::kLevelsPerPage) {
    // The range is half open and the last page may be short. With 15 levels a page, 40 levels give
    // rows 1–15, 16–30 and 31–40, and the last averages over 10.
    const std::size_t last = std::min(levels.size(), first + LevelCatalogue::kLevelsPerPage);
    double greedy = 0, careful = 0;
    int under = 0;
    for (std::size_t i = first; i < last; ++i) {
      greedy += levels[i].grade.greedy.threeStars;
      careful += levels[i].grade.careful.threeStars;
      // Adds one for a level that fails CarefulEnough; the two averages take in every level of the
      // page regardless.
      under += !levels[i].grade.CarefulEnough();
    }
    const double n = static_cast<double>(last - first);
    std::snprintf(row, sizeof row, "| %zu–%zu | %.0f%% | %.0f%% | %d |\n", first + 1, last, 100 * greedy / n,
                  100 * careful / n, under);
    t += row;
  }
  return t;
}

std::vector<std::string> CarefulFaults(const std::vector<Graded>& levels) {
  std::vector<std::string> faults;
  char line[160];
  for (const auto& [p, g] : levels)
    if (!g.CarefulEnough()) {
      // The printed rate is rounded, so 0.496 reads as 50%; CarefulEnough decides, not this
      // figure.
      std::snprintf(line, sizeof line, "level %d: the careful player three-stars %.0f%% of its plays, under half",
                    p.number, 100 * g.careful.threeStars);
      faults.push_back(line);
    }
  return faults;
}

}  // namespace levels
