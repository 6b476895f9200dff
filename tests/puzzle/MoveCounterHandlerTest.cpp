// Move counter: the count-down and stars at the thresholds, the played tally and the digits drawn
// for the moves the rules count; the 1000th tap played through the board.
#include <filesystem>
#include <map>

#include "PuzzleFixture.h"
#include "data/Constants.h"
#include "data/SaveFormat.h"
#include "platform/Storage.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/BoardRules.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/TopEventHandler.h"

namespace {

using engine::Color;

}  // namespace

class MoveCounterHandlerTest : public PuzzleFixture {
 protected:
  void Begin(const LevelSetup& setup) {
    LoadAndRunIntro(setup);
    counted = 0;
  }
  // Draws the moves after the last one drawn up to `total`, as the rules report them.
  void CountTo(int total) {
    while (counted < total) moves().ShowMove(BoardRules::TapResult{true, ++counted, 0, {}});
  }
  int counted = 0;
};

TEST_F(MoveCounterHandlerTest, CountDownAndStarsFollowTheThresholds) {
  Begin({});  // thresholds 10, 15, 20
  const auto& counter = moves();
  EXPECT_EQ(Get<engine::Image>("CountDownHighlight").color, Color::Clear());
  struct Check {
    int move;
    const char* text;
    bool warning;
    int stars;
  };
  const Check checks[] = {{1, "9", false, 3}, {6, "4", false, 3}, {7, "3", true, 3}, {9, "1", true, 3},
                          {10, "5", false, 2}, {15, "5", false, 1}, {19, "1", true, 1}, {20, "", false, 0},
                          {25, "", false, 0}};
  for (const Check& c : checks) {
    SCOPED_TRACE(c.move);
    CountTo(c.move);
    EXPECT_EQ(TextOf("CountDownText"), c.text);
    EXPECT_EQ(Get<engine::Text>("CountDownText").color, c.warning ? counter.WarningCountDown : Color::White());
    const Color plate = *c.text ? counter.CountDownHLColor : Color::Clear();
    EXPECT_EQ(Get<engine::Image>("CountDownHighlight").color, plate);
    EXPECT_EQ(Get<engine::Image>("CountDownHighlight2").color, plate);
    EXPECT_EQ(counter.RemainingStars(), c.stars);
  }
}

TEST_F(MoveCounterHandlerTest, OnlyTheNextThresholdIsWatched) {
  struct Case {
    std::vector<std::uint8_t> loseStar;
    int moves;
    int stars;
  };
  const Case cases[] = {
      {{10, 10, 20}, 30, 2},  // equal thresholds: one star at 10, then the second 10 is never met
      {{0, 5, 10}, 30, 3},    // a first threshold of 0 is never reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.loseStar[0]) << "," << int(c.loseStar[1]) << "," << int(c.loseStar[2]));
    LevelSetup setup;
    setup.loseStar = c.loseStar;
    Begin(setup);
    CountTo(c.moves);
    EXPECT_EQ(moves().RemainingStars(), c.stars);
  }
}

TEST_F(MoveCounterHandlerTest, FarThresholdShowsNoCountDown) {
  LevelSetup setup;
  setup.loseStar = {12, 14, 30};
  Begin(setup);
  CountTo(1);
  EXPECT_EQ(TextOf("CountDownText"), "");
  CountTo(3);
  EXPECT_EQ(TextOf("CountDownText"), "9");
}

TEST_F(MoveCounterHandlerTest, SecondMoveCountsTheLevelAsPlayedOnce) {
  Begin({});
  const std::string& path = *GlobalGameData::PlayerStatusDataPath;
  CountTo(1);
  EXPECT_EQ(GlobalGameData::PlayerStatus->gamePlayed, 0);
  EXPECT_FALSE(engine::Storage::Exists(path));
  CountTo(2);
  EXPECT_EQ(GlobalGameData::PlayerStatus->gamePlayed, 1);
  engine.RunFrames(1);  // saved in the next frame, after a win that this move may make
  std::string error;
  auto stored = save::DecodePlayerStatus(*engine::Storage::Read(path), error);
  ASSERT_TRUE(stored) << error;
  EXPECT_EQ(stored->gamePlayed, 1);
  CountTo(32);  // 12, 22 and 32 end in 2 too
  EXPECT_EQ(GlobalGameData::PlayerStatus->gamePlayed, 1);
}

// A kill between the two saves must not count a level as played whose win is not on disk.
TEST_F(MoveCounterHandlerTest, AWinOnTheSecondMoveIsSavedBeforeTheLevelCountsAsPlayed) {
  LevelSetup setup;
  Begin(setup);
  const std::string second = BoardRules::RaisedTag("1:1", 45);
  std::map<std::string, int> heights{{"0:0", 1}};  // tap 1 on 0:0 raises 0:2 (arrow 0), tap 2 on 1:1 raises `second`
  heights["0:2"] -= 1;
  heights["1:1"] += 1;
  heights[second] -= 1;
  for (std::size_t i = 0; i < 9; ++i) setup.heights[i] = heights[Constants::COLUMN_ORDER[i]];
  Begin(setup);
  std::vector<std::string> written;
  engine::Storage::SetBeforeRenameHook([&](const std::string& temp) {
    written.push_back(std::filesystem::path(temp).filename().string());
    return true;
  });
  Tap("0:0");
  Settle();
  Tap("1:1");
  engine.RunFrames(2);
  engine::Storage::SetBeforeRenameHook({});
  EXPECT_EQ(gameCompleted, 1);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].rfind("normal_levels.player.tmp-", 0), 0u) << written[0];
  EXPECT_EQ(written[1].rfind("player_status.player.tmp-", 0), 0u) << written[1];
}

TEST_F(MoveCounterHandlerTest, DigitsRollOver) {
  Begin({});
  struct Check {
    int move;
    const char *hundreds, *tens, *ones;
  };
  const Check checks[] = {{9, "0", "0", "9"}, {10, "0", "1", "0"}, {99, "0", "9", "9"}, {100, "1", "0", "0"},
                          {999, "9", "9", "9"}};
  for (const Check& c : checks) {
    SCOPED_TRACE(c.move);
    CountTo(c.move);
    EXPECT_EQ(TextOf("Hundreds"), c.hundreds);
    EXPECT_EQ(TextOf("Tens"), c.tens);
    EXPECT_EQ(TextOf("Ones"), c.ones);
  }
}

// The rules end the level on the 1000th tap: no column moves, the arrows stay, the digits keep
// 999 and the loss shows. A freestyle map whose sum differs from the board's is never won, and
// tapping the highest column keeps every column off the limits.
TEST_F(MoveCounterHandlerTest, TheThousandthTapLosesUnplayed) {
  LevelSetup setup;
  setup.mode = Mode::FREESTYLE;
  setup.targets = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  Begin(setup);
  PlayMoves(999);
  ASSERT_FALSE(board().LevelEnded());
  EXPECT_EQ(moves().TotalMoves(), 999);
  EXPECT_EQ(TextOf("Hundreds") + TextOf("Tens") + TextOf("Ones"), "999");
  const auto heights = Heights();
  const auto row = board().State().Arrows().Row();
  PlayMoves(1);
  EXPECT_EQ(moves().TotalMoves(), 1000);
  EXPECT_EQ(board().State().LossKind(), BoardRules::Loss::Moves);
  EXPECT_EQ(Heights(), heights);
  EXPECT_EQ(board().State().Arrows().Row(), row);
  EXPECT_EQ(TextOf("Hundreds") + TextOf("Tens") + TextOf("Ones"), "999");
  EXPECT_FALSE(Get<TopEventHandler>("TopFrame1:1").OnButtonDownOnTop.HasSubscribers());
  engine.RunSeconds(0.15);
  EXPECT_EQ(LostMessage(), "步数用尽");
  engine.RunSeconds(4);
  for (const char* digit : {"Ones", "Tens", "Hundreds"})
    EXPECT_EQ(Get<engine::Text>(digit).color, Color::Bytes(180, 60, 45, 255)) << digit;
  PlayMoves(1);
  EXPECT_EQ(Heights(), heights);
}

TEST_F(MoveCounterHandlerTest, LostStarBlinksAndSettlesOnTheDiedColour) {
  LevelSetup setup;
  setup.loseStar = {1, 50, 60};
  Begin(setup);
  CountTo(1);
  auto& star = Get<engine::Image>("Star1");
  EXPECT_EQ(star.color, Color::Clear());
  engine.RunSeconds(0.08 * 13 + 0.05);
  EXPECT_EQ(star.color, Constants::COMMON_COLOR_STAR);  // the blinking ends on the star colour
  engine.RunSeconds(15);
  EXPECT_EQ(star.color, Constants::DIED_STAR_COLOR);
  EXPECT_EQ(Get<engine::Image>("Star2").color, Constants::COMMON_COLOR_STAR);
}
