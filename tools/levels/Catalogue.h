// Between the game's catalogue records and the tools' puzzles: reading, writing and reporting.
#pragma once

#include <string>
#include <vector>

#include "data/LevelRecords.h"
#include "tools/levels/Grade.h"

namespace levels {

struct Graded {
  Puzzle puzzle;
  Grade grade;
};

// A catalogue level as a puzzle, and back.
Puzzle FromLevel(const LevelSceneControllerRecords::Level& level, bool freestyle);
LevelSceneControllerRecords::Level ToLevel(const Puzzle& puzzle);

// Reads and checks a catalogue file with the game's own reader, and that it fills its pages of
// 15; throws on any fault. A level with a target map is a freestyle one whatever `freestyle` says.
std::vector<Puzzle> ReadCatalogue(const std::string& path, bool freestyle);

// Writes a catalogue in the shipped layout (one level a line).
void WriteCatalogue(const std::string& path, const std::vector<Graded>& levels);

// Writes one row per level for the plot: number, difficulty and the players' rates.
void WriteCsv(const std::string& path, const std::vector<Graded>& levels);

// The grading table of a catalogue in Markdown, with the running greedy star count.
std::string MarkdownTable(const std::vector<Graded>& levels);

// The greedy and careful players' three-star rates by page of 15 levels, in Markdown.
std::string BandTable(const std::vector<Graded>& levels);

// One line for each level (tutorials aside) that the careful player three-stars in fewer than
// half of its plays.
std::vector<std::string> CarefulFaults(const std::vector<Graded>& levels);

}  // namespace levels
