// Reading and checking the level catalogues "Levels/normal_levels" and "Levels/freestyle_levels".
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/LevelRecords.h"

// A catalogue that is missing, malformed or outside the limits of a level; the message names
// the file, the level and the field.
struct CatalogueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LevelCatalogue {
  using Levels = LevelSceneControllerRecords::Levels;

  static constexpr const char* kNormalResource = "Levels/normal_levels";
  static constexpr const char* kFreestyleResource = "Levels/freestyle_levels";
  static constexpr std::size_t kMaxLevels = 254;
  // The largest catalogue text taken in; the shipped ones are a few KiB.
  static constexpr std::size_t kMaxBytes = 4 << 20;
  // The level selection shows whole pages of 15 levels: levels past the last whole page would be
  // on none, so the checks and the tools take only a multiple of 15 (the game reads any count).
  static constexpr std::size_t kLevelsPerPage = 15;
  // The deepest nesting of arrays and objects taken in; a catalogue has 4.
  static constexpr int kMaxDepth = 16;

  // Parses and checks catalogue text; `source` names it in error messages. Every level needs
  // all five keys; keys other than those (and other than "levels" at the top) are ignored.
  // Throws CatalogueError for text above kMaxBytes or holding a NUL byte, malformed text, a missing key, a wrong type, no levels, more than
  // kMaxLevels, numbering other than 1, 2, 3 ..., not nine heights, heights or targets outside
  // -19..19, not three thresholds rising from at least 1, a map of neither 0 nor 9 numbers, fewer than three angles or
  // an angle that is not a multiple of 45 in 0..315, and heights that do not sum to the targets.
  static Levels Parse(std::string_view text, const std::string& source);
  // "" for a catalogue of `count` levels that fills its pages, else what is wrong, naming `source`.
  static std::string PageFault(std::size_t count, const std::string& source);
  // Loads and checks a text resource by name; parsed again only when its text changed.
  static std::shared_ptr<Levels> Load(const std::string& resource);
  static Levels LoadResource(const std::string& resource) { return *Load(resource); }
  // `LoadLevels`: both shipped catalogues into GlobalGameData, normal first. Throws CatalogueError.
  static void LoadLevels();
};
