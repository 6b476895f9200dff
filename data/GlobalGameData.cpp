// The process-wide game state.
#include "data/GlobalGameData.h"

#include "data/SettingsStore.h"

// Copies a chosen level's number and lists into the static state that other scenes read, and works
// out whether sound and music are on. The lists are copies, so later changes to them leave the
// catalogue alone.
void GlobalGameData::ChooseLevel(const LevelSceneControllerRecords::Level& level) {
  Level = level.levelNumber;
  columns = level.columns;
  sequence = level.sequence;
  loseStar = level.loseStarAt;
  // An empty list still fills the optional, so readers must test for both, as TopTargets::Awake
  // does.
  MapNumbers = level.mapNumbers;
}

bool GlobalGameData::IsSoundOn() { return PlayerStatus && PlayerStatus->isSoundOn; }

bool GlobalGameData::IsMusicOn() { return SettingsStore::Current().music.value_or(IsSoundOn()); }

void GlobalGameData::ResetForTests() {
  NormalLevelList.reset();
  FreestyleLevelList.reset();
  PlayerStatus.reset();
  Level = 0;
  ActualLevelCount = 0;
  BackgroundName.reset();
  columns.clear();
  sequence.clear();
  loseStar = {0, 0, 0};
  MapNumbers.reset();
  NormalPlayerDataList.reset();
  FreestylePlayerDataList.reset();
  NormalPlayerDataPath.reset();
  FreestylePlayerDataPath.reset();
  PlayerStatusDataPath.reset();
  Page = 0;
  GameType = TypeOfGame::NORMAL;
  GameLimitToAds = 2;
  SettingsStore::ResetForTests();
}
