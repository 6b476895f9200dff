// From the main menu through the level selection into a level, by clicks through the pointer.
#include <gtest/gtest.h>

#include "PuzzleHarness.h"
#include "data/Constants.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "puzzle/HeightContorller.h"

namespace {

TEST(MenuToPuzzle, NormalModeThenLevelTwoStartsLevelTwo) {
  PuzzleHarness game;
  // Level 1 won earlier, so level 2 is open.
  ProgressStore::SetPaths(game.dataDir().string());
  LevelCatalogue::LoadLevels();
  ProgressStore::LoadPlayerData();
  GlobalGameData::Level = 1;
  GlobalGameData::ActualLevelCount = 45;
  ProgressStore::RecordWin(12, 3);
  GlobalGameData::ResetForTests();

  engine::Engine& engine = game.engine();
  engine.LoadScene(0);
  game.Frames(34);  // the menu has faded in
  game.Click("GameMode1");
  EXPECT_EQ(engine.scene().index(), 0);
  ASSERT_TRUE(game.RunUntil([&] { return engine.scene().index() == 1; }, 40));
  game.Frames(34);  // the level selection has faded in
  EXPECT_EQ(game.TextOf("ModeText"), "普通模式");
  game.Click("Button0:1");
  ASSERT_TRUE(game.RunUntil([&] { return engine.scene().index() == 2; }, 40));
  game.Frames(1);

  const auto level2 = PuzzleHarness::Shipped(PuzzleHarness::Mode::NORMAL, 2);
  EXPECT_EQ(GlobalGameData::Level, 2);
  EXPECT_EQ(GlobalGameData::GameType, PuzzleHarness::Mode::NORMAL);
  EXPECT_EQ(GlobalGameData::columns, level2.columns);
  EXPECT_EQ(GlobalGameData::sequence, level2.sequence);
  for (std::size_t i = 0; i < Constants::COLUMN_ORDER.size(); ++i)
    EXPECT_EQ(game.board().columnHeights().at(Constants::COLUMN_ORDER[i]), level2.columns[i]) << i;
  EXPECT_EQ(game.Arrows()[0], level2.sequence[0]);
}

}  // namespace
