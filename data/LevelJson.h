// Filling level records from JSON by field name, with errors that name the level and the key.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "data/LevelRecords.h"

// A key that is missing, holds the wrong JSON type or a number that its field cannot hold.
struct LevelJsonError : std::runtime_error {
  LevelJsonError(int level, std::string field, const std::string& detail);
  int level;          // 1-based position in "levels", 0 for the document itself
  std::string field;  // the key, "" for the level object as a whole
  std::string detail;
};

// Fills a Level from its five keys; other keys are ignored.
void from_json(const nlohmann::json& j, LevelSceneControllerRecords::Level& level);
// Fills a Levels from the document's "levels" array; other keys are ignored.
void from_json(const nlohmann::json& j, LevelSceneControllerRecords::Levels& levels);
