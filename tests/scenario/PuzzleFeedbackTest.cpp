// What the player feels and hears apart from the board: a vibration on a tap, a win and a loss
// behind its own switch, the music behind its own switch apart from the effects, and the loss's
// reason and the skip label in the chosen language.
#include <gtest/gtest.h>

#include <vector>

#include "PuzzleHarness.h"
#include "data/SettingsStore.h"
#include "data/Vibration.h"
#include "platform/Haptics.h"
#include "presentation/IntroOutro.h"

namespace {

using Mode = PuzzleHarness::Mode;

const std::vector<std::int32_t> kWinInOne{0, 0, 0, -1, 1, 0, 0, 0, 0};
const std::vector<std::int32_t> kLoseInOne{0, 0, 0, 0, -19, 0, 0, 0, 0};

struct Felt {
  std::vector<int> ms;
  Felt() {
    engine::Haptics::Install([this](int m) { ms.push_back(m); });
  }
  ~Felt() { engine::Haptics::Install(nullptr); }
};

TEST(PuzzleFeedback, ATapAWinAndALossVibrateWhileTheSwitchIsOn) {
  struct Case {
    const std::vector<std::int32_t>& columns;
    bool vibration;
    std::vector<int> felt;
  };
  const Case cases[] = {
      {kWinInOne, true, {Vibration::TAP_MS, Vibration::WIN_MS}},
      {kLoseInOne, true, {Vibration::TAP_MS, Vibration::LOSS_MS}},
      {kWinInOne, false, {}},
      {kLoseInOne, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vibration ? "on, " : "off, ") + (&c.columns == &kWinInOne ? "win" : "loss"));
    Felt felt;
    PuzzleHarness h;
    SettingsStore::SetVibration(c.vibration);
    h.Play(Mode::NORMAL, PuzzleHarness::Made(c.columns));
    ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
    EXPECT_TRUE(felt.ms.empty());
    h.Tap("1:1");
    h.Frames(300);
    EXPECT_EQ(felt.ms, c.felt);
  }
}

TEST(PuzzleFeedback, TheMusicFollowsItsOwnSwitchWhateverTheEffectsDo) {
  for (const bool music : {true, false})
    for (const bool effects : {true, false}) {
      SCOPED_TRACE(std::string(music ? "music on, " : "music off, ") + (effects ? "effects on" : "effects off"));
      PuzzleHarness h;
      SettingsStore::SetMusic(music);
      h.Play(Mode::NORMAL, PuzzleHarness::Made(kWinInOne));
      GlobalGameData::PlayerStatus->isSoundOn = effects;
      ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 300));
      EXPECT_EQ(h.introOutro().gameMusicSource->isPlaying(), music);
    }
}

TEST(PuzzleFeedback, TheLossReasonIsInTheChosenLanguage) {
  PuzzleHarness h;
  SettingsStore::SetLanguage(Language::English);
  h.Play(Mode::NORMAL, PuzzleHarness::Made(kLoseInOne));
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
  EXPECT_EQ(h.TextOf("MovesLabel"), "Moves");
  h.Tap("1:1");
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("GameLostDetail") != nullptr; }, 60));
  EXPECT_EQ(h.TextOf("GameLostDetail"), "A column hit the ground");
  EXPECT_EQ(h.TextOf("GameLostText"), "Game over");
}

// A change of language in the middle of a level reaches the skip label, whichever key it shows.
TEST(PuzzleFeedback, TheSkipLabelFollowsAChangeOfLanguage) {
  PuzzleHarness h;
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, 8));  // one skip held
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 30 * 12));
  EXPECT_EQ(h.TextOf("SkipText"), "跳过");
  SettingsStore::SetLanguage(Language::English);
  h.Frames(1);
  EXPECT_EQ(h.TextOf("SkipText"), "Skip");
  h.Click("SkipButton");
  EXPECT_EQ(h.TextOf("SkipText"), "Ad");
  SettingsStore::SetLanguage(Language::Chinese);
  h.Frames(1);
  EXPECT_EQ(h.TextOf("SkipText"), "广告");
}

}  // namespace
