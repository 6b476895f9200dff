// Level outro: waiting for the intro, the sink, the star awards, the thirty-star message, the
// next-level action and pulse; the sequence fade of a lost level.
#include <cmath>
#include <map>

#include "IntroOutroFixture.h"
#include "platform/ParticleSystem.h"
#include "platform/UI.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

using engine::Color;
using Mode = GlobalGameData::TypeOfGame;

const std::vector<std::int32_t> ZEROS(9, 0);

// Brings a level to the point where the outro can run at once. A test that has to watch single
// frames calls StartOutro itself; the others use RunOutro and look only at the end state.
class OutroTest : public IntroOutroFixture {
 protected:
  // A won normal level whose intro has run; the outro will award `stars`.
  void WonLevel(std::int16_t level, int stars, Mode mode = Mode::NORMAL,
                std::optional<std::vector<std::int8_t>> targets = std::nullopt) {
    outroFinished = 0;
    // The targets double as the start heights, widened to 32 bits, so each cell is already on
    // target and the level counts as won. Without targets the nine zeros do the same for normal
    // mode.
    Load(mode, level, targets ? std::vector<std::int32_t>(targets->begin(), targets->end()) : ZEROS, targets);
    EarnStars(stars);
    RunIntro();
  }
  bool RunOutro(std::int32_t starsEarnedAlready) {
    // WonLevel must have reset outroFinished before this, or the wait would end on the count left
    // by an earlier round.
    StartOutro(starsEarnedAlready);
    return RunUntil([this] { return outroFinished > 0; });
  }
};

// The outro is started while the intro is still running and has to hold back. Two things are
// checked: no win effect before the intro is done, and its start within one polling interval
// afterwards.
TEST_F(OutroTest, WaitsForTheIntroToFinish) {
  Load(Mode::NORMAL, 2, ZEROS);
  StartOutro(0);
  bool earlyEffect = false;
  ASSERT_TRUE(RunUntil([&] {
    // Returning before the effect is read leaves out the frame in which the intro finishes, so
    // only earlier frames can set earlyEffect.
    if (io->isIntroFinished) return true;
    earlyEffect |= io->gameWonParticles->emissionEnabled;
    return false;
  }));
  EXPECT_FALSE(earlyEffect);
  int frames = 0;
  // The comma expression counts a frame in which the effect is still off and then yields false to
  // go on waiting. A poll every 0.1 s is 3 frames, hence the bound below.
  ASSERT_TRUE(RunUntil([&] { return io->gameWonParticles->emissionEnabled || (++frames, false); }, 10));
  EXPECT_LE(frames, 3);  // polled every 0.1 s
}

// The highest target decides how far the board sinks: 43 steps plus two for each unit. A highest
// target of 1 gives 45 and one of 5 gives 53, while the -5 in the last case adds nothing.
TEST_F(OutroTest, BoardSinksFortyThreeStepsPlusTwicePerHighestTarget) {
  struct Case {
    Mode mode;
    std::optional<std::vector<std::int8_t>> targets;
    int steps;
  };
  const Case cases[] = {{Mode::NORMAL, std::nullopt, 43},
                        {Mode::FREESTYLE, std::vector<std::int8_t>{0, 0, 0, 0, 0, 0, 0, -1, 1}, 45},
                        {Mode::FREESTYLE, std::vector<std::int8_t>{5, 0, 0, 0, -5, 0, 0, 0, 0}, 53}};
  for (const Case& c : cases) {
    WonLevel(3, 1, c.mode, c.targets);
    // The objects are looked up before the outro, because Find no longer returns the column group
    // once the board has sunk.
    engine::GameObject& column = Obj("Column1:1");
    engine::GameObject& number = Top("TopNumber", "0:2");
    const float columnBefore = column.transform.position().z, numberBefore = number.transform.position().z;
    ASSERT_TRUE(RunOutro(0));
    // Sinking raises z by 0.05 a step, so 43 steps make 2.15 and 53 make 2.65. Body and top number
    // must cover the same distance.
    EXPECT_NEAR(column.transform.position().z - columnBefore, c.steps * 0.05f, 1e-3) << c.steps;
    EXPECT_NEAR(number.transform.position().z - numberBefore, c.steps * 0.05f, 1e-3) << c.steps;
    EXPECT_EQ(engine::Find("GameColumns"), nullptr);  // the bodies disappear
  }
}

// Looks only at the end state. Unlike the intro's frame ramps, which stop short of their target,
// these fades must end on the exact colours, so equality is used throughout.
TEST_F(OutroTest, TopsAndSequenceFadeOutAndTheResultPanelFadesIn) {
  WonLevel(3, 2);
  ASSERT_TRUE(RunOutro(0));
  for (engine::GameObject* f : topFrames) EXPECT_EQ(Renderer(f).color, Color::Clear());
  for (engine::GameObject* n : topNumbers) EXPECT_EQ(Renderer(n).color, Color::Clear());
  for (const char* name : {"SequenceArrowA", "SequenceFrameD", "SequenceBackB", "SkipButton", "SkipText"})
    EXPECT_EQ(ColorOf(name), Color::Clear()) << name;
  EXPECT_NE(engine::Find("GameResult"), nullptr);
  EXPECT_EQ(engine::Find("GameResult")->parent(), engine::Find("CanvasImages"));
  EXPECT_EQ(ColorOf("GameResultText"), Constants::GREY);
  EXPECT_EQ(ColorOf("NextLevelText"), Constants::GREY);
  EXPECT_EQ(ColorOf("EarnedStarBack2"), Color::Bytes(103, 115, 77, 130));
  EXPECT_EQ(ColorOf("GameResultHighlight"), Constants::HIGHLIGHT_SCORE);
  EXPECT_EQ(ColorOf("NextLevelIcon"), Color::Bytes(255, 240, 155, 115));
  EXPECT_EQ(ColorOf("NextLevelButton"), Color::Bytes(150, 150, 150, 185));
  EXPECT_EQ(ColorOf("StarCountIcon"), Constants::TO_YELLOW_STAR);
  // Two stars earned: the first two of "EarnedStars" in tree order turn yellow, the third stays black.
  EXPECT_EQ(ColorOf("EarnedStar1"), Constants::TO_YELLOW_STAR);
  EXPECT_EQ(ColorOf("EarnedStar2"), Constants::TO_YELLOW_STAR);
  EXPECT_EQ(ColorOf("EarnedStar3"), Constants::BLACK_STAR);
  for (const char* name : {"Star1", "Star2", "Star3"}) EXPECT_EQ(ColorOf(name), Color::Clear()) << name;
}

// Watches every frame, because the particle object is shared by the three stars and its position
// is overwritten for the next one. Reading it after the outro would show only the last place.
TEST_F(OutroTest, ThreeStarsClearTheCounterStarsInOrderWithTheirEffects) {
  WonLevel(3, 3);
  for (const char* name : {"Star1", "Star2", "Star3"}) Get<engine::Graphic>(name).color = Color::White();
  std::vector<std::pair<std::string, engine::Vec3>> cleared;
  StartOutro(0);
  ASSERT_TRUE(RunUntil([&] {
    for (const char* name : {"Star3", "Star2", "Star1"}) {
      // A cleared star stays clear, so without this lookup it would be recorded again in each
      // later frame.
      const bool done = std::any_of(cleared.begin(), cleared.end(), [&](auto& p) { return p.first == name; });
      if (!done && ColorOf(name) == Color::Clear()) {
        cleared.push_back({name, io->StarParticle->transform().localPosition});
        EXPECT_TRUE(io->StarParticle->emissionEnabled) << name;
      }
    }
    return outroFinished > 0;
  }));
  ASSERT_EQ(cleared.size(), 3u);
  EXPECT_EQ(cleared[0], (std::pair<std::string, engine::Vec3>{"Star3", {-185, 240, 0}}));
  EXPECT_EQ(cleared[1], (std::pair<std::string, engine::Vec3>{"Star2", {0, 280, 0}}));
  EXPECT_EQ(cleared[2], (std::pair<std::string, engine::Vec3>{"Star1", {185, 240, 0}}));
  EXPECT_FALSE(io->StarParticle->emissionEnabled);
  for (const char* name : {"EarnedStar1", "EarnedStar2", "EarnedStar3"})
    EXPECT_EQ(ColorOf(name), Constants::TO_YELLOW_STAR) << name;
}

// With nothing to award, the finish call comes in the same frame in which the fade-in gets its end
// colours. The counter's stars are still cleared, and the particle effect is never started.
TEST_F(OutroTest, ZeroStarsAwardNoneAndFinishRightAfterTheFadeIn) {
  WonLevel(3, 0);
  for (const char* name : {"Star1", "Star2", "Star3"}) Get<engine::Graphic>(name).color = Color::White();
  StartOutro(0);
  bool fadedInBefore = false, fadingBefore = false;
  ASSERT_TRUE(RunUntil([&] {
    // Leaving before the flags are updated keeps in them the state of the frame just before the
    // finish.
    if (outroFinished) return true;
    const bool panel = engine::Find("GameResult") != nullptr;
    fadedInBefore = panel && ColorOf("GameResultText") == Constants::GREY;
    fadingBefore = panel && ColorOf("GameResultText").a > 0.9f;
    return false;
  }));
  // Raised in the frame in which the fade-in is set to its end colours.
  EXPECT_FALSE(fadedInBefore);
  EXPECT_TRUE(fadingBefore);
  EXPECT_EQ(ColorOf("GameResultText"), Constants::GREY);
  for (const char* name : {"EarnedStar1", "EarnedStar2", "EarnedStar3"})
    EXPECT_EQ(ColorOf(name), Constants::BLACK_STAR) << name;
  for (const char* name : {"Star1", "Star2", "Star3"}) EXPECT_EQ(ColorOf(name), Color::Clear()) << name;
  EXPECT_FALSE(io->StarParticle->isPlaying());
}

// The message depends on the total after this level. It shows when the total has reached a
// multiple of thirty and is at most two past it, and it names that multiple. A replay that brings
// no new star shows nothing.
TEST_F(OutroTest, ThirtyStarMessage) {
  struct Case {
    int starCount, earned, already, skips, totalSkips;
    std::string shown;  // "" when no skip was earned
  };
  const Case cases[] = {
      {28, 3, 0, 1, 1, "30"},  // 31 stars: the first milestone
      {27, 3, 0, 1, 1, "30"},  // exactly 30
      {29, 3, 0, 1, 1, "30"},  // 32: 32 mod 30 = 2, still within the window
      {30, 3, 0, 1, 2, ""},    // 33: past the window
      {30, 3, 3, 1, 2, ""},    // replaying a three-star level never shows it
      {25, 3, 0, 1, 1, ""},    // 28: not there yet
      {58, 2, 0, 1, 2, "60"},
  };
  for (const Case& c : cases) {
    // The file is written before the scene loads so that the level starts with this many stars.
    WriteProgress(c.starCount);
    GlobalGameData::PlayerStatus->skips = c.skips;
    WonLevel(3, c.earned);
    // Confirms the starting point before the outro runs: the totals fit one skip plus one for each
    // full thirty stars, so 28 stars give 1, and 30 or 58 give 2.
    ASSERT_EQ(Get<SkipCounterHandler>("MainController").totalSkips(), c.totalSkips);
    ASSERT_TRUE(RunOutro(c.already));
    const std::string what = std::to_string(c.starCount) + "+" + std::to_string(c.earned);
    if (!c.shown.empty()) {
      EXPECT_EQ(Get<engine::Text>("StarCountText").text, c.shown) << what;
      // The message replaces the usual result text, so that text must be empty here and present in
      // the other branch.
      EXPECT_EQ(Get<engine::Text>("GameResultText").text, "") << what;
      EXPECT_EQ(Get<engine::Text>("PlusOneSkip").text, "+1") << what;
      EXPECT_TRUE(Get<engine::Image>("StarCountIcon").enabled()) << what;
    } else {
      EXPECT_EQ(Get<engine::Text>("StarCountText").text, "") << what;
      EXPECT_EQ(Get<engine::Text>("PlusOneSkip").text, "") << what;
      EXPECT_EQ(Get<engine::Text>("GameResultText2").text, "") << what;
      EXPECT_EQ(Get<engine::Text>("GameResultText").text, "过关") << what;
      EXPECT_FALSE(Get<engine::Image>("StarCountIcon").enabled()) << what;
    }
  }
}

// Needs a level list of its own, since the next-level action reads the following entry. Each
// level's columns hold its own number, which makes it visible which level was taken.
TEST_F(OutroTest, NextLevelActionAndPulse) {
  auto levels = std::make_shared<GlobalGameData::Levels>();
  for (std::uint8_t n = 1; n <= 4; ++n) levels->levels.push_back({n, std::vector<std::int32_t>(9, n), {1, 2, 3}, {}, {}});
  GlobalGameData::NormalLevelList = levels;
  // With four levels, level 3 is not the last, so the next-level button stays active and level 4
  // can be opened.
  GlobalGameData::ActualLevelCount = 4;
  WonLevel(3, 1);
  ASSERT_TRUE(RunOutro(0));
  auto& button = Get<engine::Button>("NextLevelButton");
  EXPECT_EQ(button.onClick.Count(), 1u);
  // The icon pulses every two seconds.
  engine::Transform& icon = Obj("NextLevelIcon").transform;
  float widest = 1;
  int pulses = 0;
  bool wasAtRest = true;
  // 150 frames are five seconds, so a pulse every two seconds begins two or three times, depending
  // on where in the interval the loop starts.
  for (int i = 0; i < 150; ++i) {
    engine.Frame();
    widest = std::max(widest, icon.localScale.x);
    const bool atRest = icon.localScale.x == 1;
    // Counts only the change from rest to movement, so a pulse that lasts many frames adds one.
    if (wasAtRest && !atRest) ++pulses;
    wasAtRest = atRest;
  }
  EXPECT_NEAR(widest, 1.15f, 1e-4);
  EXPECT_GE(pulses, 2);
  EXPECT_LE(pulses, 3);
  // Level and columns change at once, but the new scene comes later; the 34 frames below give it
  // slightly more than a second.
  button.onClick.Invoke();
  EXPECT_EQ(GlobalGameData::Level, 4);
  EXPECT_EQ(GlobalGameData::columns, std::vector<std::int32_t>(9, 4));
  engine.RunFrames(34);
  EXPECT_EQ(engine.scene().index(), 2);
  EXPECT_EQ(Get<engine::Text>("LevelText").text, "04");  // a fresh scene with the next level
}

// The level number equals the level count, so there is nothing to go on to. The outro must still
// raise its finish call, with the button, its text and its arrows deactivated.
TEST_F(OutroTest, LastLevelDeactivatesTheNextLevelObjectsAndEnds) {
  GlobalGameData::ActualLevelCount = 7;
  WonLevel(7, 1);
  EXPECT_FALSE(Get<engine::Button>("SkipButton").interactable);  // the intro left it unusable on level 7
  // The button is checked before any frame runs, so the outro has to open it in its first stretch,
  // ahead of its first wait.
  StartOutro(0);
  EXPECT_TRUE(Get<engine::Button>("SkipButton").interactable);   // the outro opens it
  ASSERT_TRUE(RunUntil([this] { return outroFinished > 0; }));
  for (const char* name : {"NextLevelButton", "NextLevelText", "NextLevelArrow1", "NextLevelArrow2", "NextLevelArrow3"})
    EXPECT_EQ(engine::Find(name), nullptr) << name;
  EXPECT_EQ(ColorOf("NextLevelIcon"), Color::Clear());  // not faded in, never pulsing
  engine::GameObject& icon = Obj("NextLevelIcon");
  // Three seconds are longer than the half-second delay and the two-second interval together, so a
  // pulse would show up here.
  for (int i = 0; i < 90; ++i) {
    engine.Frame();
    ASSERT_EQ(icon.transform.localScale.x, 1);
  }
}

// Runs the sequence fade by itself, without the rest of the outro, as a lost level needs it. The
// list is ready when StartRoutine returns, before a frame has passed.
TEST_F(OutroTest, LostLevelFadesTheSequenceOut) {
  Load(Mode::NORMAL, 3, ZEROS);
  RunIntro();
  io->StartRoutine(io->FadeOutSequence());
  // This has to stop the test on failure, because front and back of an empty vector are undefined.
  ASSERT_FALSE(io->toClear.empty());
  EXPECT_EQ(io->toClear.front()->gameObject().name, "SequenceArrowA");
  EXPECT_EQ(io->toClear.back()->gameObject().name, "SkipButton");
  // Eight arrows and frames, four backs and the two skip objects make fourteen.
  EXPECT_EQ(io->toClear.size(), 14u);
  // Waits for one object from the middle of the list and then expects all to be clear in that same
  // frame, so the fade must set its end colour for the whole list together.
  ASSERT_TRUE(RunUntil([] { return ColorOf("SequenceFrameC") == Color::Clear(); }, 400));
  for (engine::Graphic* g : io->toClear) EXPECT_EQ(g->color, Color::Clear()) << g->gameObject().name;
}

}  // namespace
