// The end of a level: one move loses once, the arrow row ends clear after any loss, and the
// skip button takes no press once the level has ended.
#include "PuzzleFixture.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

// Every arrow taps "1:1" under 0 degrees, which lowers "1:1" and raises "1:0".
const std::vector<std::int32_t> kAllZero(8, 0);

// Start heights in COLUMN_ORDER with "1:0" (index 3) and "1:1" (index 4) set.
std::vector<std::int32_t> With10And11(std::int32_t h10, std::int32_t h11) { return {0, 0, 0, h10, h11, 0, 0, 0, 0}; }

int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::GameObject* o : engine::Find("CanvasImages")->Descendants()) n += o->name == name;
  return n;
}

}  // namespace

class LevelEndTest : public PuzzleFixture {
 protected:
  // Taps "1:1" `count` times, each after the breath of the one before.
  void TapCentre(int count) {
    for (int i = 0; i < count; ++i) {
      Tap("1:1");
      Settle();
    }
  }
  // The colour of every image of the arrow row and the skip button.
  std::vector<std::pair<std::string, engine::Color>> RowColours() {
    std::vector<std::pair<std::string, engine::Color>> out;
    for (const SequenceMove& m : board().sequenceMoves)
      for (engine::GameObject* o : {m.Arrow, m.Frame, m.Back})
        out.emplace_back(o->name, o->GetComponent<engine::Graphic>()->color);
    for (const char* name : {"SkipButton", "SkipText"}) out.emplace_back(name, Get<engine::Graphic>(name).color);
    return out;
  }
  std::vector<std::pair<int, int>> Arrows() {
    std::vector<std::pair<int, int>> out;
    for (const SequenceMove& m : board().sequenceMoves) out.emplace_back(m.Order, m.Angle);
    return out;
  }
};

TEST_F(LevelEndTest, OneMoveReachingBothLimitsLosesOnceAtTheGround) {
  LevelSetup setup;
  setup.sequence = kAllZero;
  setup.heights = With10And11(19, -19);
  LoadAndRunIntro(setup);
  Tap("1:1");
  EXPECT_EQ(board().columnHeights()["1:1"], -20);
  EXPECT_EQ(board().columnHeights()["1:0"], 20);
  engine.RunSeconds(4);
  EXPECT_EQ(CountNamed("GameLost"), 1);
  EXPECT_EQ(LostMessage(), "你已经触及地面");
  // One fade of the arrow row: its list holds the row's 12 images and the skip button's 2 once.
  EXPECT_EQ(Get<IntroOutro>("IntroOutro").toClear.size(), 14u);
}

TEST_F(LevelEndTest, ArrowRowEndsClearAfterAnyLoss) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> heights;
    int taps;           // the last one loses
    int movesBefore;    // moves counted before the taps (999: the last tap is the 1000th)
    const char* message;
  };
  const Case cases[] = {
      {"ground on move 1", With10And11(0, -19), 1, 0, "你已经触及地面"},
      {"ground on move 3", With10And11(0, -17), 3, 0, "你已经触及地面"},
      {"ground on move 4", With10And11(0, -16), 4, 0, "你已经触及地面"},
      {"ground on move 8", With10And11(-5, -12), 8, 0, "你已经触及地面"},
      {"too high on move 4", With10And11(16, 5), 4, 0, "你的方块太高了"},
      {"too high on move 8", With10And11(12, 5), 8, 0, "你的方块太高了"},
      {"the 1000th move", With10And11(0, 5), 1, 999, "步数用尽"},
      {"the 1000th move after three", With10And11(0, 5), 4, 996, "步数用尽"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelSetup setup;
    setup.sequence = kAllZero;
    setup.heights = c.heights;
    LoadAndRunIntro(setup);
    PlayMoves(c.movesBefore);
    TapCentre(c.taps - 1);
    Tap("1:1");
    // From the loss on, the row only fades: no image gains opacity, and it fades rather than
    // vanishing at once (the arrows that were showing still show 20 frames later).
    std::vector<std::pair<std::string, engine::Color>> last;
    int frames = 0, showingAfter20 = 0;
    for (; frames < 240; ++frames) {
      if (board().LossShown()) {
        const auto now = RowColours();
        for (std::size_t i = 0; i < last.size(); ++i)
          EXPECT_LE(now[i].second.a, last[i].second.a) << now[i].first << " brightens " << frames << " frames on";
        if (last.empty()) frames = 0;
        if (frames == 20)
          for (const auto& [name, colour] : now) showingAfter20 += colour.a > 0.05f;
        last = now;
      }
      engine.Frame();
    }
    EXPECT_EQ(LostMessage(), c.message);
    EXPECT_GE(showingAfter20, 6);
    for (const auto& [name, colour] : RowColours()) EXPECT_EQ(colour, engine::Color::Clear()) << name;
  }
}

TEST_F(LevelEndTest, SkipButtonTakesNoPressOnceTheLevelHasEnded) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> heights;
    std::int32_t skips;
  };
  const Case cases[] = {
      {"lost, skips held", With10And11(0, -19), 3},
      {"lost, no skips", With10And11(0, -19), 0},
      {"won, skips held", With10And11(-1, 1), 3},
      {"won, no skips", With10And11(-1, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalGameData::PlayerStatus->skips = c.skips;
    LevelSetup setup;
    setup.sequence = kAllZero;
    setup.heights = c.heights;
    LoadAndRunIntro(setup);
    Tap("1:1");
    engine.RunSeconds(1);
    ASSERT_TRUE(LostMessage() != "" || gameCompleted > 0);
    const auto arrows = Arrows();
    const std::string label = TextOf("SkipText"), ones = TextOf("SkipOnes");
    log.clear();
    board().OnSkipButtonCalled();
    engine.RunFrames(70);
    EXPECT_EQ(Arrows(), arrows);
    EXPECT_EQ(skips().skipOnes() + skips().skipTens() * 10, c.skips);
    EXPECT_EQ(TextOf("SkipText"), label);
    EXPECT_EQ(TextOf("SkipOnes"), ones);
    EXPECT_EQ(std::count(log.begin(), log.end(), "load Video"), 0);
    gameCompleted = 0;
  }
}
