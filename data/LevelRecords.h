// Level, catalogue and progress records; nested in the level selection's controller.
#pragma once

#include <cstdint>
#include <vector>

// The records that LevelSceneController nests. Saved files name them
// "LevelSceneController+PlayerData" and so on, so the nesting is part of their identity.
struct LevelSceneControllerRecords {
  // One level as the catalogue gives it.
  struct Level {
    std::uint8_t levelNumber = 0;
    std::vector<std::int32_t> columns;                  // nine start heights, in COLUMN_ORDER
    std::vector<std::uint8_t> loseStarAt{0, 0, 0};      // move counts that cost the three stars
    std::vector<std::int8_t> mapNumbers;                // nine targets, or empty
    std::vector<std::int32_t> sequence;                 // opening arrow angles
    friend bool operator==(const Level&, const Level&) = default;
  };

  // A catalogue: the levels of one mode.
  struct Levels {
    std::vector<Level> levels;
  };

  // A level's state in a progress entry.
  enum class Stars : std::int8_t { ZERO = 0, ONE = 1, TWO = 2, THREE = 3, MINUS = -1 };

  // One progress entry.
  struct PlayerData {
    std::uint8_t levelNumber = 0;
    Stars stars = Stars::ZERO;
    std::int16_t moves = 0;
    friend bool operator==(const PlayerData&, const PlayerData&) = default;
  };

  // The progress of one mode: entry k belongs to level k + 1.
  struct PlayerDataList {
    std::vector<PlayerData> playerData;
    friend bool operator==(const PlayerDataList&, const PlayerDataList&) = default;
  };
};
