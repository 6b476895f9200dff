// Saves written while the normal catalogue held 45 levels (or fewer) load into the longer
// shipped catalogue, keep every result and grow with it, through the real main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PuzzleHarness.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "data/SaveFormat.h"
#include "platform/Storage.h"

namespace {

namespace fs = std::filesystem;
using Stars = LevelSceneControllerRecords::Stars;

LevelSceneControllerRecords::PlayerDataList SavedNormalList() {
  auto bytes = engine::Storage::Read(*GlobalGameData::NormalPlayerDataPath);
  if (!bytes) throw std::runtime_error("no normal progress file");
  std::string error;
  auto list = save::DecodePlayerDataList(*bytes, error);
  if (!list) throw std::runtime_error(error);
  return *list;
}

// Opens the main menu, which reads the shipped catalogues and the progress files.
void OpenMenu(PuzzleHarness& game) {
  GlobalGameData::ResetForTests();
  game.engine().LoadScene(0);
  game.Frames(34);
}

TEST(OldSave, FortyFiveLevelSaveLoadsAndExtends) {
  PuzzleHarness game;
  ProgressStore::SetPaths(game.dataDir().string());
  LevelCatalogue::LoadLevels();
  const std::size_t shipped = GlobalGameData::NormalLevelList->levels.size();
  ASSERT_GT(shipped, 45u);
  // The store as it ran with 45 normal levels: a new list, then every level won. A copy, so
  // that the catalogue as loaded stays whole.
  auto old45 = std::make_shared<LevelCatalogue::Levels>(*GlobalGameData::NormalLevelList);
  old45->levels.resize(45);
  GlobalGameData::NormalLevelList = old45;
  ProgressStore::LoadPlayerData();
  ASSERT_EQ(SavedNormalList().playerData.size(), 45u);
  GlobalGameData::GameType = PuzzleHarness::Mode::NORMAL;
  GlobalGameData::ActualLevelCount = 45;
  for (int n = 1; n <= 45; ++n) {
    GlobalGameData::Level = static_cast<std::int16_t>(n);
    ProgressStore::RecordWin(static_cast<std::int16_t>(10 + n), static_cast<std::int8_t>(1 + n % 3));
  }
  const auto old = SavedNormalList();

  OpenMenu(game);
  const auto& list = GlobalGameData::NormalPlayerDataList->playerData;
  ASSERT_EQ(list.size(), shipped);
  for (std::size_t i = 0; i < 45; ++i) {
    EXPECT_EQ(list[i].moves, old.playerData[i].moves) << i;
    EXPECT_EQ(list[i].stars, old.playerData[i].stars) << i;
  }
  EXPECT_EQ(list[45].stars, Stars::ZERO) << "the level after the last won one opens";
  for (std::size_t i = 46; i < shipped; ++i) EXPECT_EQ(list[i].stars, Stars::MINUS) << i;
  EXPECT_EQ(SavedNormalList().playerData.size(), shipped) << "the extended list is written back";
  EXPECT_EQ(game.TextOf("StarCountText"), std::to_string(45 * 2)) << "the old stars still count";
}

TEST(OldSave, ShorterSaveFromTheOtherWriterLoadsAndExtends) {
  PuzzleHarness game;
  ProgressStore::SetPaths(game.dataDir().string());
  // Twenty levels, 13 of them won and level 14 open, written by Mono's serialiser.
  fs::copy_file(PILLARS_SOURCE_DIR "/tests/fixtures/mono/progress_20.player", *GlobalGameData::NormalPlayerDataPath);
  OpenMenu(game);
  const auto& list = GlobalGameData::NormalPlayerDataList->playerData;
  ASSERT_EQ(list.size(), GlobalGameData::NormalLevelList->levels.size());
  EXPECT_EQ(list[0].moves, 42);
  EXPECT_EQ(list[0].stars, Stars::THREE);
  EXPECT_EQ(list[12].moves, 86);
  EXPECT_EQ(list[13].stars, Stars::ZERO);
  for (std::size_t i = 14; i < list.size(); ++i) EXPECT_EQ(list[i].stars, Stars::MINUS) << i;
  EXPECT_EQ(SavedNormalList().playerData.size(), list.size());
}

}  // namespace
