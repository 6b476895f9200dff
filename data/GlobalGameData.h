// The process-wide game state: the only channel between the scenes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelRecords.h"
#include "data/PlayerStatusRecord.h"

class GlobalGameData {
 public:
  enum class TypeOfGame : std::int32_t { NORMAL = 0, FREESTYLE = 1 };

  using Levels = LevelSceneControllerRecords::Levels;
  using PlayerDataList = LevelSceneControllerRecords::PlayerDataList;
  using PlayerStatusRecord = MenuSceneControllerRecords::PlayerStatus;

  GlobalGameData() = delete;

  // Null until the main menu sets them.
  static inline std::shared_ptr<Levels> NormalLevelList;
  static inline std::shared_ptr<Levels> FreestyleLevelList;
  static inline std::shared_ptr<PlayerStatusRecord> PlayerStatus;
  static inline std::int16_t Level = 0;
  static inline std::int16_t ActualLevelCount = 0;
  static inline std::optional<std::string> BackgroundName;
  // The chosen level's lists.
  static inline std::vector<std::int32_t> columns;
  static inline std::vector<std::int32_t> sequence;
  static inline std::vector<std::uint8_t> loseStar{0, 0, 0};
  static inline std::optional<std::vector<std::int8_t>> MapNumbers;
  static inline std::shared_ptr<PlayerDataList> NormalPlayerDataList;
  static inline std::shared_ptr<PlayerDataList> FreestylePlayerDataList;
  static inline std::optional<std::string> NormalPlayerDataPath;
  static inline std::optional<std::string> FreestylePlayerDataPath;
  static inline std::optional<std::string> PlayerStatusDataPath;
  static inline std::uint8_t Page = 0;
  static inline TypeOfGame GameType = TypeOfGame::NORMAL;
  static inline std::uint8_t GameLimitToAds = 2;

  // Stores a level as the chosen one: its number and its lists.
  static void ChooseLevel(const LevelSceneControllerRecords::Level& level);
  // Whether the player's sound switch is on; with no player status loaded the sound is off.
  static bool IsSoundOn();
  // Whether the music plays: the settings' music switch, or the sound switch before the
  // settings are read.
  static bool IsMusicOn();
  // Back to the values of a fresh process (tests and scripted runs).
  static void ResetForTests();
};
