// The global state: initial values, choosing a level and the sound switch.
#include <gtest/gtest.h>

#include <memory>

#include "data/GlobalGameData.h"

namespace {

TEST(GlobalGameData, StartsEmptyButForItsThreeLists) {
  GlobalGameData::ResetForTests();
  EXPECT_EQ(GlobalGameData::Page, 0);
  EXPECT_EQ(GlobalGameData::Level, 0);
  EXPECT_EQ(GlobalGameData::GameType, GlobalGameData::TypeOfGame::NORMAL);
  EXPECT_EQ(GlobalGameData::GameLimitToAds, 2);
  EXPECT_FALSE(GlobalGameData::NormalLevelList);
  EXPECT_FALSE(GlobalGameData::PlayerStatus);
  EXPECT_FALSE(GlobalGameData::MapNumbers.has_value());
  EXPECT_FALSE(GlobalGameData::BackgroundName.has_value());
  EXPECT_TRUE(GlobalGameData::columns.empty());
  EXPECT_TRUE(GlobalGameData::sequence.empty());
  EXPECT_EQ(GlobalGameData::loseStar, (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_EQ(int(GlobalGameData::TypeOfGame::FREESTYLE), 1);
}

TEST(GlobalGameData, ChoosingALevelStoresItsNumberAndLists) {
  GlobalGameData::ResetForTests();
  LevelSceneControllerRecords::Level level;
  level.levelNumber = 12;
  level.columns = {1, -1, 0, 0, 0, 0, 0, 0, 0};
  level.loseStarAt = {5, 8, 12};
  level.sequence = {0, 45, 90};
  GlobalGameData::ChooseLevel(level);
  EXPECT_EQ(GlobalGameData::Level, 12);
  EXPECT_EQ(GlobalGameData::columns, level.columns);
  EXPECT_EQ(GlobalGameData::loseStar, level.loseStarAt);
  EXPECT_EQ(GlobalGameData::sequence, level.sequence);
  // A level without a map leaves an empty list: every target 0.
  ASSERT_TRUE(GlobalGameData::MapNumbers.has_value());
  EXPECT_TRUE(GlobalGameData::MapNumbers->empty());
}

TEST(GlobalGameData, SoundFollowsTheSwitchAndIsOffWithoutAStatus) {
  GlobalGameData::ResetForTests();
  EXPECT_FALSE(GlobalGameData::IsSoundOn());
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  EXPECT_TRUE(GlobalGameData::IsSoundOn());
  GlobalGameData::PlayerStatus->isSoundOn = false;
  EXPECT_FALSE(GlobalGameData::IsSoundOn());
  GlobalGameData::ResetForTests();
}

TEST(Records, StarsAndDefaults) {
  EXPECT_EQ(int(LevelSceneControllerRecords::Stars::MINUS), -1);
  EXPECT_EQ(int(LevelSceneControllerRecords::Stars::THREE), 3);
  MenuSceneControllerRecords::PlayerStatus status;
  EXPECT_EQ(status.gamePlayed, 0);
  EXPECT_TRUE(status.isSoundOn);
  EXPECT_EQ(status.skips, 1);
  LevelSceneControllerRecords::Level level;
  EXPECT_EQ(level.loseStarAt, (std::vector<std::uint8_t>{0, 0, 0}));
}

}  // namespace
