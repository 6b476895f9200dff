// Level intro: level text, the rise and count-up, skip display, colour lists, advert, tutorial
// levels, the fades' end state.
#include <algorithm>
#include <cmath>
#include <map>

#include "IntroOutroFixture.h"
#include "data/ProgressStore.h"
#include "platform/Storage.h"
#include "common/Utils.h"
#include "puzzle/TopEventHandler.h"

namespace {

using engine::Color;
using Mode = GlobalGameData::TypeOfGame;

// Nine zero heights put the cells on target in normal mode, so tests that use them see no top
// shadows and a `highest` of 0.
const std::vector<std::int32_t> ZEROS(9, 0);

// The board fade ends when the first top frame (multiplier 1) reaches 0.9.
bool BoardFadeDone(float alpha) { return alpha >= 0.9f; }

using IntroTest = IntroOutroFixture;

// Levels 9 and 10 sit on either side of the change: below ten a zero is put in front, from ten on
// the number is shown as it is. No frame is run, so the text must be there as soon as Load
// returns.
TEST_F(IntroTest, LevelTextHasTwoDigits) {
  for (std::int16_t level : {1, 9, 10, 11, 42}) {
    Load(Mode::NORMAL, level, ZEROS);  // the intro sets the text before its first wait
    EXPECT_EQ(Get<engine::Text>("LevelText").text, level == 1 ? "01" : level == 9 ? "09" : std::to_string(level));
  }
}

// Each column moves up by 0.1 a step until it reaches its own height, while the numbers' opacity
// climbs through all forty steps. The heights 19 and -20 are the two ends: one uses every step,
// the other only the first.
TEST_F(IntroTest, ColumnsRiseFromBelowAndNumbersCountUp) {
  // COLUMN_ORDER: "2:0" 0, "2:1" 19, "2:2" -20, then small heights.
  Load(Mode::NORMAL, 2, {0, 19, -20, 1, -1, 5, -5, 10, -10});
  EXPECT_FALSE(io->cameraIntro->isPlaying());  // it starts after 0.48 s
  std::vector<float> alphas;
  // A step lasts longer than one frame, so only changes of the alpha are collected. The wait ends
  // when the music begins, which happens only with the sound on.
  ASSERT_TRUE(RunUntil([&] {
    const float a = Renderer(&Top("TopNumber", "1:1")).color.a;
    if (alphas.empty() || alphas.back() != a) alphas.push_back(a);
    return io->gameMusicSource->isPlaying();  // the rise is over
  }));
  EXPECT_TRUE(io->cameraIntro->isPlaying());
  // Alpha 21 + 6k after step k: 40 values ending at 255.
  ASSERT_EQ(alphas.size(), 41u);  // the built alpha 0 first
  // The first step gives 21/255 and the last, k = 39, gives 21 + 234 = 255.
  for (int k = 0; k < 40; ++k) EXPECT_NEAR(alphas[std::size_t(k + 1)], (21 + 6 * k) / 255.0f, 1e-6) << k;
  for (engine::GameObject* n : topNumbers) EXPECT_EQ(Renderer(n).color, Color::White());

  struct Case {
    std::string tag;
    int steps, spriteIndex;
  };
  // The step count is the height plus 21 and the sprite index the height plus 20. Height 0 takes
  // 21 steps and sprite 20, 19 takes 40 and sprite 39, -20 takes 1 and sprite 0.
  for (Case c : {Case{"2:0", 21, 20}, Case{"2:1", 40, 39}, Case{"2:2", 1, 0}, Case{"1:0", 22, 21}, Case{"0:2", 11, 10}}) {
    for (const char* stem : {"Column", "NorthSide", "TopFrame", "TopNumber", "TopShadow", "TopNumShadow"}) {
      engine::GameObject& obj = Obj(stem + c.tag);
      // Rising means a smaller z, so the start value comes first in the difference. The body, a
      // side and the top objects of a cell must travel equally far or the column would come apart.
      EXPECT_NEAR(startZ.at(obj.name) - obj.transform.position().z, c.steps * 0.1f, 1e-4) << obj.name;
    }
    EXPECT_EQ(Renderer(&Top("TopNumber", c.tag)).sprite, numberSprites[std::size_t(c.spriteIndex)]) << c.tag;
  }
  EXPECT_NEAR(Top("TopNumber", "2:0").transform.position().z, -0.01f - 2.1f, 1e-4);
}

// Checks the order of the lists as well as their contents, because the first entry's starting
// colour decides how long a fade lasts. After that it compares end colours, some exact and some
// only as far as their ramp got.
TEST_F(IntroTest, FillsTheColourListsLastNamedFirst) {
  Load(Mode::NORMAL, 1, ZEROS);
  // The colours the board fade starts from; the cells are on target, so top shadows stay off.
  std::map<std::string, Color> before;
  // These colours have to be saved before RunIntro. The ramps change them without setting an exact
  // end colour, so the expected result can only be worked out from where they started.
  for (const auto* list : {&topFrames, &topShadows, &topNumberShadows})
    for (engine::GameObject* o : *list) before[o->name] = Renderer(o).color;
  before["Shadow"] = Renderer(&Obj("Shadow")).color;
  for (const char* icon : {"MenuButton", "CameraButton", "RestartButton"}) before[icon] = ColorOf(icon);
  RunIntro();
  EXPECT_EQ(NamesOf(io->toWhiteSequence),
            (std::vector<std::string>{"SequenceArrowD", "SequenceArrowC", "SequenceArrowB", "SequenceArrowA",
                                      "SequenceFrameD", "SequenceFrameC", "SequenceFrameB", "SequenceFrameA"}));
  EXPECT_EQ(NamesOf(io->toSequenceBack),
            (std::vector<std::string>{"SequenceBackD", "SequenceBackC", "SequenceBackB", "SequenceBackA"}));
  EXPECT_EQ(NamesOf(io->toSkipButtonOptional), (std::vector<std::string>{"SkipText", "SkipButton"}));
  // Descendants are appended last first and the parent itself is not.
  EXPECT_EQ(NamesOf(io->toHighLightAlter), (std::vector<std::string>{"HighlightSkips", "HighlightMoves"}));
  EXPECT_EQ(NamesOf(io->toWhiteIcon), (std::vector<std::string>{"RestartButton", "UndoButton", "CameraButton", "MenuButton"}));
  EXPECT_EQ(NamesOf(io->toStar), (std::vector<std::string>{"Star3", "Star2", "Star1"}));
  std::vector<std::string> grey;
  // The map numbers follow COLUMN_ORDER backwards, from MapNumber0:2 to MapNumber2:0, and the
  // three digit objects come after them.
  for (auto it = Constants::COLUMN_ORDER.rbegin(); it != Constants::COLUMN_ORDER.rend(); ++it) grey.push_back("MapNumber" + *it);
  for (const char* n : {"Ones", "Tens", "Hundreds"}) grey.push_back(n);
  EXPECT_EQ(NamesOf(io->toGrey), grey);
  EXPECT_EQ(NamesOf(io->toWhite), std::vector<std::string>{"MapFrame"});
  EXPECT_EQ(NamesOf(io->toHighLight), std::vector<std::string>{"MapHighlight"});

  // Where the fades end.
  for (auto* g : io->toWhiteSequence) EXPECT_EQ(g->color, Color::White());
  for (auto* g : io->toSequenceBack) EXPECT_EQ(g->color, Constants::SEQUENCE_BACK);
  for (auto* g : io->toGrey) EXPECT_EQ(g->color, Constants::GREY);
  for (auto* g : io->toStar) EXPECT_EQ(g->color, Constants::COMMON_COLOR_STAR);
  EXPECT_EQ(ColorOf("MapHighlight"), Constants::HIGHLIGHT_MAP);
  for (auto* g : io->toHighLightAlter) EXPECT_EQ(g->color, Constants::HIGHLIGHT_SCORE);
  // Frames, shadows and icons stay where their ramps left them after the board fade's steps.
  const int steps = FadeSteps(before.at(topFrames[0]->name), Color::White(), 1, BoardFadeDone);
  for (engine::GameObject* f : topFrames)
    EXPECT_EQ(Renderer(f).color, Ramped(before.at(f->name), Color::White(), 1, steps)) << f->name;
  for (engine::GameObject* n : topNumberShadows)
    EXPECT_EQ(Renderer(n).color, Ramped(before.at(n->name), Color::Bytes(0, 0, 0, 75), 2, steps)) << n->name;
  for (engine::GameObject* t : topShadows)
    EXPECT_EQ(Renderer(t).color, Ramped(before.at(t->name), Constants::COMMON_COLOR_HIGHLIGHT, 2, steps)) << t->name;
  EXPECT_EQ(Renderer(&Obj("Shadow")).color, Ramped(before.at("Shadow"), Color::Bytes(0, 0, 0, 255), 2, steps));
  for (const char* icon : {"MenuButton", "CameraButton", "RestartButton"})
    EXPECT_EQ(ColorOf(icon), Ramped(before.at(icon), Constants::FRAME_DEFAULT_COLOR, 2, steps)) << icon;
  for (const char* name : {"MenuButton", "CameraButton", "RestartButton"})
    EXPECT_TRUE(Get<engine::Button>(name).interactable) << name;
}

// The limits differ by mode: in normal mode the count is still hidden on level 7 and shown on 8,
// in freestyle it is hidden on 1 and shown on 2. The button's use goes with the display.
TEST_F(IntroTest, SkipCountHiddenOnEarlyLevels) {
  struct Case {
    Mode mode;
    std::int16_t level;
    bool hidden;
  };
  const Case cases[] = {{Mode::NORMAL, 1, true},     {Mode::NORMAL, 7, true},    {Mode::NORMAL, 8, false},
                        {Mode::FREESTYLE, 1, true},  {Mode::FREESTYLE, 2, false}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(int(c.mode)) + "/" + std::to_string(c.level);
    // Freestyle levels need a target list, while leaving it out makes Load build a normal level.
    Load(c.mode, c.level, ZEROS, c.mode == Mode::FREESTYLE ? std::optional(std::vector<std::int8_t>(9, 0)) : std::nullopt);
    RunIntro();
    // A hidden count shows a dash in both digits. A visible count of one skip is split into ones
    // "1" and tens "0".
    EXPECT_EQ(Get<engine::Text>("SkipOnes").text, c.hidden ? "-" : "1") << what;
    EXPECT_EQ(Get<engine::Text>("SkipTens").text, c.hidden ? "-" : "0") << what;
    const Color skipColor = c.hidden ? Color::Bytes(255, 255, 255, 100) : Color::White();
    EXPECT_EQ(ColorOf("SkipButton"), skipColor) << what;
    EXPECT_EQ(ColorOf("SkipText"), skipColor) << what;
    EXPECT_EQ(Get<engine::Button>("SkipButton").interactable, !c.hidden) << what;
  }
}

// Two levels played is the last count without an advert. From three on the intro loads one, sets
// the counter back to zero and saves the player status.
TEST_F(IntroTest, InterstitialAfterMoreThanTwoLevelsPlayed) {
  for (std::uint8_t played : {2, 3, 7}) {
    GlobalGameData::PlayerStatus->gamePlayed = played;
    Load(Mode::NORMAL, 1, ZEROS);
    // Cleared after Load so that only entries written while the intro runs are counted.
    log.clear();
    RunIntro();
    const bool shown = played > 2;
    EXPECT_EQ(std::count(log.begin(), log.end(), "load Ins"), shown ? 1 : 0) << int(played);
    EXPECT_EQ(GlobalGameData::PlayerStatus->gamePlayed, shown ? 0 : played);
    EXPECT_EQ(engine::Storage::Exists(*GlobalGameData::PlayerStatusDataPath), shown);
    if (shown) {
      // A different value is put in memory first, so that reading 0 afterwards proves it came from
      // the saved file.
      GlobalGameData::PlayerStatus->gamePlayed = 9;
      ProgressStore::LoadPlayerStatus();
      EXPECT_EQ(GlobalGameData::PlayerStatus->gamePlayed, 0);
      // The next round checks whether the file exists, so this round's file must be gone by then.
      std::filesystem::remove(*GlobalGameData::PlayerStatusDataPath);
    }
  }
}

// On tutorial levels the intro subscribes nothing to the tops' press event. The map is a separate
// matter: normal tutorial levels leave it alone, but freestyle level 1 completes it and makes its
// button unusable.
TEST_F(IntroTest, TutorialLevelsOpenNoTopAndLeaveTheMap) {
  struct Case {
    Mode mode;
    std::int16_t level;
    bool tutorial, mapTouched;
  };
  const Case cases[] = {{Mode::NORMAL, 1, true, false},   {Mode::NORMAL, 4, true, false}, {Mode::NORMAL, 7, true, false},
                        {Mode::NORMAL, 2, false, true},   {Mode::FREESTYLE, 1, true, true},
                        {Mode::FREESTYLE, 3, false, true}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(int(c.mode)) + "/" + std::to_string(c.level);
    Load(c.mode, c.level, ZEROS, c.mode == Mode::FREESTYLE ? std::optional(std::vector<std::int8_t>(9, 0)) : std::nullopt);
    Get<engine::Button>("MapFrame").interactable = true;  // so that making it unusable shows
    RunIntro();
    for (engine::GameObject* frame : topFrames)
      EXPECT_EQ(frame->GetComponent<TopEventHandler>()->OnButtonDownOnTop.HasSubscribers(), !c.tutorial) << what;
    // The map is completed and its button set by whether it was opened; untouched levels keep it.
    EXPECT_EQ(Get<engine::Button>("MapFrame").interactable, c.mapTouched ? !c.tutorial : true) << what;
    // A normal level's hidden map shows zeros once the intro completes it.
    if (c.mode == Mode::NORMAL) {
      EXPECT_EQ(Get<engine::Text>("MapNumber1:1").text, c.mapTouched ? "0" : "?") << what;
    }
  }
}

// A shadow stays on where height and target differ, as in "2:1" with 2 against 0 or "1:1" with 0
// against -3. "2:0" has 1 for both and loses its shadow.
TEST_F(IntroTest, HighestTargetAndShadowsOfFinishedCells) {
  // COLUMN_ORDER "2:0" .. "0:2"; cells at their target keep the shadow off.
  // The start heights peak above the targets (7 against 5): `highest` follows the targets.
  Load(Mode::FREESTYLE, 3, {1, 2, 3, 0, 0, 0, 7, -2, 0}, std::vector<std::int8_t>{1, 0, 5, 0, -3, 2, 0, 0, 0});
  const Color shadowBefore = Renderer(&Top("TopShadow", "2:1")).color;
  const int steps = FadeSteps(Renderer(topFrames[0]).color, Color::White(), 1, BoardFadeDone);
  RunIntro();
  EXPECT_EQ(io->highest, 5);
  for (const char* tag : {"2:0", "1:0", "0:2"}) EXPECT_FALSE(Renderer(&Top("TopShadow", tag)).enabled()) << tag;
  for (const char* tag : {"2:1", "2:2", "1:1", "1:2", "0:0", "0:1"})
    EXPECT_TRUE(Renderer(&Top("TopShadow", tag)).enabled()) << tag;
  // Shadows fade towards the freestyle shadow colour.
  EXPECT_EQ(Renderer(&Top("TopShadow", "2:1")).color,
            Ramped(shadowBefore, Constants::COMMON_COLOR_HIGHLIGHT_FREESTYLE, 2, steps));

  // The largest target is 0. Neither the height of 4 nor the size of -5 counts towards `highest`.
  Load(Mode::FREESTYLE, 3, {0, 0, 0, 0, 4, 0, 0, 0, 0}, std::vector<std::int8_t>{0, -1, -2, 0, 0, 0, -5, 0, 0});
  RunIntro();
  EXPECT_EQ(io->highest, 0);
  Load(Mode::NORMAL, 3, ZEROS);
  RunIntro();
  EXPECT_EQ(io->highest, 0);
  for (engine::GameObject* shadow : topShadows) EXPECT_FALSE(Renderer(shadow).enabled());
}

// The board controller must hold the builder's lists with the same objects in the same order,
// since other tests rely on topFrames[0] being the entry that times the fades.
TEST_F(IntroTest, BoardControllerRunsItWithTheTopBuildersLists) {
  Load(Mode::NORMAL, 2, ZEROS);
  const auto& tops = Get<TopGenerator>("Tops");
  EXPECT_EQ(board->topFrames, tops.topFrameList);
  EXPECT_EQ(board->topNumbers, tops.topNumberList);
  EXPECT_EQ(board->topShadows, tops.topShadowList);
  EXPECT_EQ(board->topNumberShadows, tops.topNumberShadowList);
  EXPECT_EQ(board->extendedGoList.size(), 9u * 10u);  // body, four sides, five tops per cell
  RunIntro();
  EXPECT_EQ(Get<engine::Text>("LevelText").text, "02");
}

TEST_F(IntroTest, MissingObjectEndsTheRoutineWithAnError) {
  Load(Mode::NORMAL, 2, ZEROS);
  // Find does not return inactive objects, so the intro fails when it looks this one up. The
  // exception reaches the caller of the frame loop, and isIntroFinished stays false, which keeps a
  // waiting outro from starting.
  Obj("Shadow").SetActive(false);
  EXPECT_THROW(RunUntil([this] { return io->isIntroFinished; }), std::runtime_error);
  EXPECT_FALSE(io->isIntroFinished);
}

}  // namespace
