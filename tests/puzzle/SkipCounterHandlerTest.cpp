// Skips: the start count from stars and status, spending them, the label and the video request.
#include <algorithm>

#include "PuzzleFixture.h"
#include "platform/Audio.h"
#include "platform/Storage.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"

// Checks how many skips a level starts with, and what the skip button does to the count, the
// label, the arrows and the log. The status and the progress files have to be in place before the
// scene loads, because the start count is worked out from them then. Presses go through the board;
// the results are read from the counter and the text objects.
class SkipCounterHandlerTest : public PuzzleFixture {
 protected:
  // Copies order and angle out as plain pairs, so a snapshot taken before a press can be compared
  // with the moves after it.
  std::vector<std::pair<int, int>> Arrows() {
    std::vector<std::pair<int, int>> out;
    for (const SequenceMove& m : board().sequenceMoves) out.emplace_back(m.Order, m.Angle);
    return out;
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(SkipCounterHandlerTest, StartCountComesFromStatusAndStarsOverBothModes) {
  struct Case {
    const char* name;
    int normalThrees, normalExtra, freestyleThrees, freestyleExtra;  // freestyleThrees < 0: no file
    int stars, skips;
  };
  // Each full 30 stars adds one skip to the status count, here 1: 50 * 3 + 50 * 3 = 300 stars give
  // 10 + 1 = 11, while 9 * 3 + 2 = 29 add none. Without the freestyle file even the 60 normal
  // stars count for nothing.
  const Case cases[] = {
      {"29 stars", 9, 2, 0, 0, 29, 1},
      {"30 stars", 9, 2, 0, 1, 30, 2},
      {"300 stars", 50, 0, 50, 0, 300, 11},
      {"freestyle file missing", 20, 0, -1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed first, so that the file written for the previous case cannot stand in for the
    // missing one.
    std::filesystem::remove(*GlobalGameData::FreestylePlayerDataPath);
    WriteProgress(*GlobalGameData::NormalPlayerDataPath, c.normalThrees, c.normalExtra, 5);
    if (c.freestyleThrees >= 0) WriteProgress(*GlobalGameData::FreestylePlayerDataPath, c.freestyleThrees, c.freestyleExtra, 5);
    Load({});
    EXPECT_EQ(skips().starCount(), c.stars);
    EXPECT_EQ(skips().totalSkips(), c.skips);
    EXPECT_EQ(skips().skipTens() * 10 + skips().skipOnes(), c.skips);
    EXPECT_EQ(TextOf("SkipOnes"), std::to_string(c.skips % 10));
    EXPECT_EQ(TextOf("SkipTens"), std::to_string(c.skips / 10));
  }
}

// The count is summed without overflow and shown within 0 … 99; the status keeps what was read.
TEST_F(SkipCounterHandlerTest, SkipCountIsBoundedInSumAndDisplay) {
  struct Case {
    std::int32_t statusSkips;
    int threes;  // normal levels at three stars
    std::int32_t total, shown;
  };
  // With 30 stars, -1 + 1 is 0 and 98 + 1 still fits the digits, while 99 + 1 stays 100 in the
  // total and is shown as 99.
  const Case cases[] = {
      {2147483647, 10, 2147483647, 99},  // 30 stars would carry past the largest count
      {2147483647, 0, 2147483647, 99},
      {-5, 0, -5, 0},
      {-2147483647 - 1, 0, -2147483647 - 1, 0},
      {-1, 10, 0, 0},
      {120, 0, 120, 99},
      {98, 10, 99, 99},
      {99, 10, 100, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.statusSkips << " skips, " << 3 * c.threes << " stars");
    WriteProgress(*GlobalGameData::NormalPlayerDataPath, c.threes, 0, 5);
    WriteProgress(*GlobalGameData::FreestylePlayerDataPath, 0, 0, 5);
    GlobalGameData::PlayerStatus->skips = c.statusSkips;
    Load({});
    EXPECT_EQ(skips().totalSkips(), c.total);
    EXPECT_EQ(skips().skipTens() * 10 + skips().skipOnes(), c.shown);
    EXPECT_EQ(TextOf("SkipTens"), std::to_string(c.shown / 10));
    EXPECT_EQ(TextOf("SkipOnes"), std::to_string(c.shown % 10));
    EXPECT_EQ(skips().HasSkips(), c.shown > 0);
    EXPECT_EQ(GlobalGameData::PlayerStatus->skips, c.statusSkips);
  }
}

TEST_F(SkipCounterHandlerTest, DecrementFromTenRedrawsBothDigits) {
  GlobalGameData::PlayerStatus->skips = 10;
  Load({});
  ASSERT_EQ(skips().skipTens(), 1);
  ASSERT_EQ(skips().skipOnes(), 0);
  // The ones digit is 0, so this press has to borrow from the tens.
  board().OnSkipButtonCalled();
  EXPECT_EQ(skips().skipTens(), 0);
  EXPECT_EQ(skips().skipOnes(), 9);
  EXPECT_EQ(TextOf("SkipTens"), "0");
  EXPECT_EQ(TextOf("SkipOnes"), "9");
}

TEST_F(SkipCounterHandlerTest, SkipAdvancesTheArrowsAndTheLastOneAsksForAdverts) {
  GlobalGameData::PlayerStatus->skips = 2;
  LoadAndRunIntro({});
  board().OnSkipButtonCalled();  // one left: the label stays
  EXPECT_EQ(TextOf("SkipText"), "跳过");
  EXPECT_EQ(TextOf("SkipOnes"), "1");
  engine.RunFrames(70);
  // Taken 70 frames after the first skip, so that a difference found below comes from the second.
  const auto heights = Heights();
  const auto before = Arrows();

  board().OnSkipButtonCalled();
  EXPECT_FALSE(skips().HasSkips());
  EXPECT_EQ(TextOf("SkipText"), "广告");
  EXPECT_EQ(board().commonAudioSource->clip, board().skipClip);
  EXPECT_NE(Arrows(), before);
  EXPECT_EQ(board().sequenceMoves[1].Order, 1);  // C, current after the first skip, was used up
  EXPECT_EQ(moves().TotalMoves(), 0);
  EXPECT_EQ(Heights(), heights);

  engine.RunFrames(70);
  const auto spent = Arrows();
  log.clear();
  board().OnSkipButtonCalled();
  // The log was cleared just before, so equality also shows that the press logged nothing else.
  EXPECT_EQ(log, std::vector<std::string>{"load Video"});
  engine.RunFrames(70);
  EXPECT_EQ(Arrows(), spent);
  EXPECT_EQ(TextOf("SkipText"), "广告");
}

TEST_F(SkipCounterHandlerTest, NoSkipsAtStartKeepsTheLabelAndAsksForAVideo) {
  GlobalGameData::PlayerStatus->skips = 0;
  LoadAndRunIntro({});
  const auto before = Arrows();
  log.clear();
  board().OnSkipButtonCalled();
  EXPECT_TRUE(Logged("load Video"));
  engine.RunFrames(70);
  EXPECT_EQ(Arrows(), before);
  // Spending the last skip changes the label in the test above; starting with none leaves it as it
  // was.
  EXPECT_EQ(TextOf("SkipText"), "跳过");
}
