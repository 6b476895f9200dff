// The puzzle scene of a normal level, for tests of the advert bridge's video callback: its skip
// counter shows what the puzzle state holds.
#pragma once

#include <memory>

#include "data/GlobalGameData.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "scenes/Scenes.h"
#include "tests/support/TempFolder.h"

namespace standin {

// Registers the game's scenes with normal level 10 chosen (the skip label reads "广告" until
// the intro ends), for a player holding `skips` skips and no stars, in a fresh data folder.
inline void RegisterSkipCounterScene(engine::Engine& engine, int skips) {
  static const TempFolder data("skip-counter");
  GlobalGameData::ResetForTests();
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  engine::Storage::SetDataFolder(data.str());
  ProgressStore::SetPaths(data.str());
  LevelCatalogue::LoadLevels();
  ProgressStore::LoadPlayerData();
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  GlobalGameData::PlayerStatus->skips = skips;
  GlobalGameData::Page = 1;
  GlobalGameData::GameType = GlobalGameData::TypeOfGame::NORMAL;
  GlobalGameData::ActualLevelCount = std::int16_t(GlobalGameData::NormalLevelList->levels.size());
  GlobalGameData::BackgroundName = "101_lic";
  GlobalGameData::ChooseLevel(GlobalGameData::NormalLevelList->levels.at(9));
  RegisterScenes(engine);
}

}  // namespace standin
