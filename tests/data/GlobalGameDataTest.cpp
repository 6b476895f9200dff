// The global state: initial values, choosing a level and the sound switch.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/GlobalGameData.h"

namespace {

// What differs from the state of a fresh process, one line each; "" when nothing does.
std::string DifferencesFromAFreshStart() {
  std::string out;
  // Each failed check adds its name, so the child's stderr or the failed comparison says which
  // members differ.
  auto check = [&out](bool same, const char* what) {
    if (!same) out += std::string(what) + "\n";
  };
  check(GlobalGameData::Page == 0, "Page");
  check(GlobalGameData::Level == 0, "Level");
  check(GlobalGameData::ActualLevelCount == 0, "ActualLevelCount");
  check(GlobalGameData::GameType == GlobalGameData::TypeOfGame::NORMAL, "GameType");
  // This limit starts at 2, so a reset that merely zeroes everything would be caught here.
  check(GlobalGameData::GameLimitToAds == 2, "GameLimitToAds");
  check(!GlobalGameData::NormalLevelList && !GlobalGameData::FreestyleLevelList, "level lists");
  check(!GlobalGameData::PlayerStatus, "PlayerStatus");
  check(!GlobalGameData::NormalPlayerDataList && !GlobalGameData::FreestylePlayerDataList, "progress lists");
  check(!GlobalGameData::NormalPlayerDataPath && !GlobalGameData::FreestylePlayerDataPath &&
            !GlobalGameData::PlayerStatusDataPath,
        "file paths");
  // An unset map differs from an empty one: ChooseLevel stores a value even when the level has no
  // map.
  check(!GlobalGameData::MapNumbers.has_value(), "MapNumbers");
  check(!GlobalGameData::BackgroundName.has_value(), "BackgroundName");
  check(GlobalGameData::columns.empty(), "columns");
  check(GlobalGameData::sequence.empty(), "sequence");
  // Unlike the two lists above, loseStar starts with three zeros, so its three entries exist
  // before a level is chosen.
  check(GlobalGameData::loseStar == std::vector<std::uint8_t>{0, 0, 0}, "loseStar");
  return out;
}

// A new process starts with these values (checked in a child process run afresh), and a
// reset brings them back.
TEST(GlobalGameDataDeathTest, StartsEmptyButForItsThreeListsAndAResetRestoresThat) {
  // The threadsafe style runs the test binary again for the child, so its statics are newly
  // initialised. The fast style only forks and would carry over whatever earlier tests left in
  // them.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child passes only with exit code 0 and nothing on stderr, which the pattern "^$" demands.
  // It ends inside the statement, so the lines below run in the parent alone.
  EXPECT_EXIT(
      {
        const std::string differences = DifferencesFromAFreshStart();
        std::fputs(differences.c_str(), stderr);
        std::exit(differences.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
  // These three values differ from the starting ones, so the comparison after the reset fails if
  // any of them is left behind.
  GlobalGameData::Level = 3;
  GlobalGameData::GameLimitToAds = 9;
  GlobalGameData::loseStar = {1, 2, 3};
  GlobalGameData::ResetForTests();
  EXPECT_EQ(DifferencesFromAFreshStart(), "");
  EXPECT_EQ(int(GlobalGameData::TypeOfGame::FREESTYLE), 1);
}

TEST(GlobalGameData, ChoosingALevelStoresItsNumberAndLists) {
  GlobalGameData::ResetForTests();
  // The numbers and lists set here differ from the reset state, so a member that ChooseLevel
  // failed to store would show; mapNumbers is deliberately left empty.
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
  // After a reset PlayerStatus is null, and the answer must be false without reading through it.
  EXPECT_FALSE(GlobalGameData::IsSoundOn());
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  EXPECT_TRUE(GlobalGameData::IsSoundOn());
  GlobalGameData::PlayerStatus->isSoundOn = false;
  EXPECT_FALSE(GlobalGameData::IsSoundOn());
  // The state is static and shared by all tests of this process, so the muted status must not stay
  // behind.
  GlobalGameData::ResetForTests();
}

// The numeric values of Stars are pinned because other code casts between them and plain integers.
TEST(Records, StarsAndDefaults) {
  EXPECT_EQ(int(LevelSceneControllerRecords::Stars::MINUS), -1);
  EXPECT_EQ(int(LevelSceneControllerRecords::Stars::THREE), 3);
  MenuSceneControllerRecords::PlayerStatus status;
  EXPECT_EQ(status.gamePlayed, 0);
  EXPECT_TRUE(status.isSoundOn);
  EXPECT_EQ(status.skips, 1);
  LevelSceneControllerRecords::Level level;
  // Three zeros match the starting loseStar, but a catalogue may not hold them: there each
  // threshold is at least 1.
  EXPECT_EQ(level.loseStarAt, (std::vector<std::uint8_t>{0, 0, 0}));
}

}  // namespace
