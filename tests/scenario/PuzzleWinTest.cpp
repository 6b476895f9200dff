// Whole-scene runs of a won level: taps through the camera, the progress file, the result panel.
#include <gtest/gtest.h>

#include "PuzzleHarness.h"
#include "data/Constants.h"
#include "data/SaveFormat.h"
#include "platform/Lookup.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"

namespace {

using Mode = PuzzleHarness::Mode;
using Stars = LevelSceneControllerRecords::Stars;

LevelSceneControllerRecords::PlayerDataList ReadProgress(const std::string& path) {
  auto bytes = engine::Storage::Read(path);
  if (!bytes) throw std::runtime_error("no progress file " + path);
  std::string error;
  auto list = save::DecodePlayerDataList(*bytes, error);
  if (!list) throw std::runtime_error(error);
  return *list;
}

engine::Color ColorOf(const std::string& name) {
  engine::GameObject* obj = engine::Find(name);
  return obj && obj->GetComponent<engine::Graphic>() ? obj->GetComponent<engine::Graphic>()->color
                                                      : engine::Color{-1, -1, -1, -1};
}

// Plays the taps that win with the arrows known now, each once the board takes taps again.
std::size_t PlayToWin(PuzzleHarness& h) {
  EXPECT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 300)) << "the tops never opened";
  const auto taps = PuzzleHarness::Solve(h.board().columnHeights(), h.board().targetHeights(), h.KnownAngles());
  for (const std::string& tag : taps) {
    EXPECT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 300)) << "the tops never opened";
    h.Tap(tag);
  }
  return taps.size();
}

TEST(PuzzleWin, ShippedNormalLevelWonByTapsRecordsProgressAndAwardsStars) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 2));
  const std::size_t taps = PlayToWin(h);

  for (const auto& [tag, height] : h.board().columnHeights()) EXPECT_EQ(height, 0) << tag;
  EXPECT_EQ(std::size_t(h.moves().TotalMoves()), taps);
  // The progress file is written at the win, before the outro shows anything.
  const auto progress = ReadProgress(*GlobalGameData::NormalPlayerDataPath);
  ASSERT_GE(progress.playerData.size(), 3u);
  EXPECT_EQ(std::size_t(progress.playerData[1].moves), taps);
  EXPECT_EQ(progress.playerData[1].stars, Stars::THREE);
  EXPECT_EQ(progress.playerData[2].stars, Stars::ZERO);  // the next level unlocked

  // The outro: result panel, next-level button, three stars awarded, playing stars cleared.
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("GameResult") != nullptr; }, 30 * 20));
  EXPECT_EQ(h.TextOf("GameResultText"), "完成！");
  EXPECT_NE(engine::Find("NextLevelButton"), nullptr);
  bool finished = false;
  h.introOutro().OnOutroFinished.Add(engine::Delegate<>::Action(&finished, [&] { finished = true; }));
  ASSERT_TRUE(h.RunUntil([&] { return finished; }, 30 * 20));
  for (const char* star : {"EarnedStar1", "EarnedStar2", "EarnedStar3"})
    EXPECT_EQ(ColorOf(star), Constants::TO_YELLOW_STAR) << star;
  for (const char* star : {"Star1", "Star2", "Star3"}) EXPECT_EQ(ColorOf(star), engine::Color::Clear()) << star;
  EXPECT_FALSE(engine::Find("GameColumns"));  // the board sank and its bodies went away
}

TEST(PuzzleWin, ShippedFreestyleLevelWinsOnItsTargetMap) {
  PuzzleHarness h;
  h.Play(Mode::FREESTYLE, PuzzleHarness::Shipped(Mode::FREESTYLE, 2));
  PlayToWin(h);
  EXPECT_EQ(h.TextOf("MapNumber2:1"), std::to_string(int(GlobalGameData::MapNumbers->at(1))));
  for (const auto& [tag, height] : h.board().columnHeights()) EXPECT_EQ(height, h.board().targetHeights()[tag]) << tag;
  const auto progress = ReadProgress(*GlobalGameData::FreestylePlayerDataPath);
  EXPECT_GT(progress.playerData[1].moves, 0);
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("GameResult") != nullptr; }, 30 * 25));
}

}  // namespace

// "下一关" takes a click exactly from the frame in which the result's fade-in shows it, its
// label at a quarter of its strength: frame by frame until then a click does nothing and the
// button is drawn dimmed, and a click on the first frame that shows it leaves for the next level.
TEST(PuzzleWin, TheNextLevelButtonTakesAClickFromTheFrameThatShowsIt) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 2));
  PlayToWin(h);
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("NextLevelButton") != nullptr; }, 30 * 20));
  auto& button = engine::ComponentOn<engine::Button>("NextLevelButton");
  auto& label = engine::ComponentOn<engine::Text>("NextLevelText");
  int refused = 0;
  while (label.color.a < 0.25f) {
    EXPECT_FALSE(button.LooksUsable()) << "drawn as usable at label alpha " << label.color.a;
    h.Click("NextLevelButton");  // judged by the frame drawn last
    ASSERT_EQ(GlobalGameData::Level, 2) << "a click was taken at label alpha " << label.color.a;
    ASSERT_LT(++refused, 30 * 10) << "the button never faded in";
  }
  EXPECT_GT(refused, 20) << "the button was drawn at once";
  EXPECT_TRUE(button.LooksUsable());
  h.Click("NextLevelButton");
  h.Frames(40);
  EXPECT_EQ(GlobalGameData::Level, 3);
}
