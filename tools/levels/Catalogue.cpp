// Catalogue files and reports of graded levels.
#include "tools/levels/Catalogue.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "data/LevelCatalogue.h"

namespace levels {

Puzzle FromLevel(const LevelSceneControllerRecords::Level& level, bool freestyle) {
  Puzzle p;
  p.number = level.levelNumber;
  p.freestyle = freestyle;
  for (int i = 0; i < kCells; ++i) {
    p.start[i] = level.columns[i];
    p.goal[i] = level.mapNumbers.empty() ? 0 : level.mapNumbers[i];
  }
  for (int angle : level.sequence) p.opening.push_back(AngleIndex(angle));
  for (int k = 0; k < 3; ++k) p.loseStarAt[k] = level.loseStarAt[k];
  return p;
}

LevelSceneControllerRecords::Level ToLevel(const Puzzle& p) {
  LevelSceneControllerRecords::Level level;
  level.levelNumber = static_cast<std::uint8_t>(p.number);
  level.columns.assign(p.start.begin(), p.start.end());
  for (int k = 0; k < 3; ++k) level.loseStarAt[k] = static_cast<std::uint8_t>(p.loseStarAt[k]);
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
  if (const std::string fault = LevelCatalogue::PageFault(levels.levels.size(), path); !fault.empty())
    throw std::runtime_error(fault);
  std::vector<Puzzle> puzzles;
  for (const auto& level : levels.levels) puzzles.push_back(FromLevel(level, freestyle || !level.mapNumbers.empty()));
  return puzzles;
}

namespace {

template <class List>
std::string JsonList(const List& list) {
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
  LevelCatalogue::Parse(text, path);  // what the game cannot read must not be written
  std::ofstream(path, std::ios::binary) << text;
}

void WriteCsv(const std::string& path, const std::vector<Graded>& levels) {
  std::ofstream out(path);
  out << "level,difficulty,greedy3,planner3,greedyStars\n";
  for (const auto& [p, g] : levels)
    out << p.number << ',' << g.difficulty << ',' << g.greedy.threeStars << ',' << g.planner.threeStars << ','
        << g.greedy.meanStars << '\n';
}

std::string MarkdownTable(const std::vector<Graded>& levels) {
  std::string t =
      "| Level | Ideas | Shortest | Wraps | With skips | Opening | Stars lost at | 3-star wins | Open first taps | "
      "Greedy win / 3★ | Planner win / 3★ | Greedy stars so far | Difficulty |\n"
      "|---:|---|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|\n";
  double stars = 0;
  char row[512];
  for (const auto& [p, g] : levels) {
    stars += g.greedy.meanStars;
    std::snprintf(row, sizeof row,
                  "| %d | %s | %d | %d | %d | %zu | %d, %d, %d | %.3g | %.0f%% | %.0f%% / %.0f%% | %.0f%% / %.0f%% | %.1f | %.1f |\n",
                  p.number, g.Ideas(p).c_str(), g.shortest, g.fewestWraps, g.shortestWithSkips, p.opening.size(), p.loseStarAt[0],
                  p.loseStarAt[1], p.loseStarAt[2], g.threeStarWins, 100 * g.keepShare, 100 * g.greedy.win,
                  100 * g.greedy.threeStars, 100 * g.planner.win, 100 * g.planner.threeStars, stars, g.difficulty);
    t += row;
  }
  return t;
}

}  // namespace levels
