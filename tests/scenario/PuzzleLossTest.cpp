// Whole-scene runs of the three losses: each shows its reason on the lost panel; nothing is recorded.
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleHarness.h"
#include "data/Constants.h"
#include "data/SaveFormat.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "puzzle/HeightContorller.h"
#include "presentation/IntroOutro.h"
#include "puzzle/MoveCounterHandler.h"

namespace {

using Mode = PuzzleHarness::Mode;

void ExpectLostPanel(PuzzleHarness& h, const std::string& message) {
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("GameLostDetail") != nullptr; }, 60)) << message;
  EXPECT_EQ(h.TextOf("GameLostDetail"), message);
  EXPECT_NE(engine::Find("GameLostText"), nullptr);
  // The panel lies in "CanvasImages" and ends on its final colours.
  EXPECT_EQ(engine::Find("GameLostDetail")->parent()->parent(), engine::Find("CanvasImages"));
  h.Frames(120);
  EXPECT_EQ(engine::Find("GameLostDetail")->GetComponent<engine::Text>()->color, Constants::GREY);
  // Nothing is recorded for a lost level.
  auto bytes = engine::Storage::Read(*GlobalGameData::NormalPlayerDataPath);
  ASSERT_TRUE(bytes);
  std::string error;
  auto progress = save::DecodePlayerDataList(*bytes, error);
  ASSERT_TRUE(progress) << error;
  EXPECT_EQ(progress->playerData[1].moves, 0);
}

TEST(PuzzleLoss, ColumnsOutOfBoundsLoseWithTheirReason) {
  // Tapping "1:1" under 0 degrees lowers it and raises "1:0" (COLUMN_ORDER index 3).
  struct Case {
    std::vector<std::int32_t> columns;
    const char* message;
  } cases[] = {
      {{0, 0, 0, 0, -19, 0, 0, 0, 0}, "你已经触及地面"},
      {{0, 0, 0, 19, 0, 0, 0, 0, 0}, "你的方块太高了"},
  };
  for (const Case& c : cases) {
    PuzzleHarness h;
    h.Play(Mode::NORMAL, PuzzleHarness::Made(c.columns));
    ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
    h.Tap("1:1");
    ExpectLostPanel(h, c.message);
    EXPECT_FALSE(h.TopsOpen()) << c.message;
  }
}

// A loss while the arrow row still fades in: the row fades out and the intro still ends, with
// the interface shown. Tapped at the first frame the tops open and at every frame of the row's
// fade-in (22 frames at the fixed step), for both column losses.
TEST(PuzzleLoss, ALossDuringTheRowsFadeInLetsTheIntroEnd) {
  const std::vector<std::int32_t> levels[] = {{0, 0, 0, 0, -19, 0, 0, 0, 0}, {0, 0, 0, 19, 0, 0, 0, 0, 0}};
  for (const auto& columns : levels) {
    for (int frame = 0; frame <= 24; ++frame) {
      SCOPED_TRACE("start " + std::to_string(columns[4]) + ", tap after " + std::to_string(frame) + " frames");
      PuzzleHarness h;
      h.Play(Mode::NORMAL, PuzzleHarness::Made(columns));
      ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
      h.Frames(frame);
      h.Tap("1:1");
      ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 150));
      h.Frames(60);
      for (const char* name : {"SequenceArrowD", "SequenceFrameA", "SequenceBackB", "SkipButton", "SkipText"})
        EXPECT_EQ(engine::Find(name)->GetComponent<engine::Graphic>()->color.a, 0.0f) << name;
      EXPECT_GT(engine::Find("MenuButton")->GetComponent<engine::Graphic>()->color.a, 0.5f);
      EXPECT_NE(engine::Find("GameLostDetail"), nullptr);
    }
  }
}

TEST(PuzzleLoss, TheThousandthMoveLosesWithoutMoving) {
  PuzzleHarness h;
  // The heights sum to 5, so the level can never be won; tapping the highest column keeps
  // every height within 0 .. 5.
  h.Play(Mode::NORMAL, PuzzleHarness::Made({0, 0, 0, 0, 5, 0, 0, 0, 0}));
  for (int move = 1; move <= 999; ++move) {
    ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 300)) << "move " << move;
    const auto& heights = h.board().columnHeights();
    auto highest = std::max_element(heights.begin(), heights.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
    h.Tap(highest->first);
  }
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 300));
  const auto before = h.board().columnHeights();
  const auto arrows = h.Arrows();
  h.Tap("1:1");
  EXPECT_EQ(h.moves().TotalMoves(), 1000);
  for (const auto& [tag, height] : before) EXPECT_EQ(h.board().columnHeights()[tag], height) << tag;
  EXPECT_EQ(h.Arrows(), arrows);
  ExpectLostPanel(h, "步数用尽");
  EXPECT_EQ(h.TextOf("Hundreds") + h.TextOf("Tens") + h.TextOf("Ones"), "999");
}

}  // namespace
