// Board controller: press/release pairing, wins, the three losses, the won level's progress,
// the breath and the top shadows.
#include <cmath>

#include "PuzzleFixture.h"
#include "data/Constants.h"
#include "data/SaveFormat.h"
#include "platform/ParticleSystem.h"
#include "platform/Storage.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/TopEventHandler.h"

namespace {

using engine::Color;

// Heights in COLUMN_ORDER ("2:0" "2:1" "2:2" "1:0" "1:1" "1:2" "0:0" "0:1" "0:2") with "0:0" and
// "0:2" set; the first arrow (0) makes a tap on "0:0" raise "0:2".
std::vector<std::int32_t> With00And02(std::int32_t h00, std::int32_t h02) { return {0, 0, 0, 0, 0, 0, h00, 0, h02}; }

// The default tolerance is one step of an 8-bit colour channel. Alpha counts too, so a colour that
// has not finished fading does not match.
bool Near(Color a, Color b, float tolerance = 1.0f / 255) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
         std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace

class HeightContorllerTest : public PuzzleFixture {};

// At the puzzle's start the board controller, then the intro component, start the advert bridge.
TEST_F(HeightContorllerTest, PuzzleStartSetsTheAdvertListenerAndInitialisesTwice) {
  // Entries logged by the fixture's setup are dropped, so the lines collected below come from this
  // load alone.
  log.clear();
  Load({});
  std::vector<std::string> bridge;
  // Other log lines are skipped but the order is kept, because each listener must be set before
  // the Init that follows it.
  for (const std::string& line : log)
    if (line == "setListener" || line == "Init") bridge.push_back(line);
  EXPECT_EQ(bridge, (std::vector<std::string>{"setListener", "Init", "setListener", "Init"}));
}

TEST_F(HeightContorllerTest, ReleaseMakesAMoveOnlyAfterAPressOnTheSameTop) {
  LoadAndRunIntro({});
  const auto start = Heights();

  Press("0:0");
  // The release lands on another top than the press, so neither the move count nor the heights may
  // change.
  Release("1:1");
  EXPECT_EQ(moves().TotalMoves(), 0);
  EXPECT_EQ(Heights(), start);

  Press("0:0");
  Release("0:0");
  EXPECT_EQ(moves().TotalMoves(), 1);
  // The tapped column goes down by one and the column the arrow points at goes up by one. Arrow 0
  // steps the second digit from 0 to -1, which wraps to 2, hence "0:2".
  EXPECT_EQ(board().columnHeights()["0:0"], -1);
  EXPECT_EQ(board().columnHeights()["0:2"], 1);
  // The move clears the remembered press, so each later move needs a press of its own.
  EXPECT_EQ(board().topClickedForOnUp, "");

  // The breath has to end first. Otherwise the next release would be ignored because of the
  // breath, and the test would not show that a press is missing.
  Settle();
  Release("0:0");  // no new press
  EXPECT_EQ(moves().TotalMoves(), 1);
}

TEST_F(HeightContorllerTest, ReleaseDuringBreathIsIgnoredButItsPressIsRemembered) {
  LoadAndRunIntro({});
  Tap("0:0");
  Tap("1:1");  // during the breath of the first move
  EXPECT_EQ(moves().TotalMoves(), 1);
  // Only the release is blocked during the breath. The press has already been stored, so the
  // single release after Settle() completes the move.
  EXPECT_EQ(board().topClickedForOnUp, "1:1");

  Settle();
  Release("1:1");
  EXPECT_EQ(moves().TotalMoves(), 2);
  // The second arrow (45) lowers "1:1" and raises "0:0" back to 0.
  EXPECT_EQ(board().columnHeights()["1:1"], -1);
  EXPECT_EQ(board().columnHeights()["0:0"], 0);
}

TEST_F(HeightContorllerTest, WinsWhenEveryHeightMeetsItsTarget) {
  struct Case {
    const char* name;
    Mode mode;
    std::vector<std::int8_t> targets;
  };
  const Case cases[] = {{"normal", Mode::NORMAL, {}}, {"freestyle", Mode::FREESTYLE, {1, -1, 0, 2, 0, -2, 0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelSetup setup;
    setup.mode = c.mode;
    setup.targets = c.targets;
    // Both starts are one tap from the targets: arrow 0 on "0:0" turns its 1 into 0 and the -1 of
    // "0:2" into 0. The other seven columns already stand on their targets.
    setup.heights = c.targets.empty() ? With00And02(1, -1) : std::vector<std::int32_t>{1, -1, 0, 2, 0, -2, 1, 0, -1};
    // Both modes run in the same test, so the counter must start again from 0 for the check of
    // exactly one completion to hold.
    gameCompleted = 0;
    LoadAndRunIntro(setup);

    Tap("0:0");
    for (const auto& [tag, height] : board().columnHeights()) EXPECT_EQ(height, board().targetHeights()[tag]) << tag;
    EXPECT_EQ(gameCompleted, 1);
    EXPECT_EQ(Get<engine::Text>("CountDownText").color, Color::Clear());
    EXPECT_EQ(Get<engine::Image>("CountDownHighlight").color, Color::Clear());
    EXPECT_EQ(Get<engine::Image>("CountDownHighlight2").color, Color::Clear());
    // The handlers are removed from a top that took no part in the winning move, which shows that
    // input is closed beyond the tapped column.
    EXPECT_FALSE(Get<TopEventHandler>("TopFrame1:1").OnButtonDownOnTop.HasSubscribers());

    // The progress file of the mode holds the win and the unlocked next level.
    const bool freestyle = c.mode == Mode::FREESTYLE;
    const auto& path = freestyle ? GlobalGameData::FreestylePlayerDataPath : GlobalGameData::NormalPlayerDataPath;
    auto bytes = engine::Storage::Read(*path);
    ASSERT_TRUE(bytes);
    std::string error;
    auto stored = save::DecodePlayerDataList(*bytes, error);
    ASSERT_TRUE(stored) << error;
    // Level 10 is stored at index 9, with three stars for a win in one move.
    EXPECT_EQ(stored->playerData.at(9), (LevelSceneControllerRecords::PlayerData{10, Stars::THREE, 1}));
    EXPECT_EQ(stored->playerData.at(10).stars, Stars::ZERO);

    // The outro takes over and the board takes no further move.
    EXPECT_TRUE(RunUntil([] { return engine::Find("GameResult") != nullptr; }));
    Settle();
    Tap("1:1");
    EXPECT_EQ(moves().TotalMoves(), 1);
  }
}

TEST_F(HeightContorllerTest, WonLevelKeepsTheBetterResultAndUnlocksTheNext) {
  struct Case {
    std::int16_t level, levelCount;
    Stars storedStars;
    std::int16_t storedMoves;
    Stars stars;
    std::int16_t moves;
    Stars next;
  };
  const Case cases[] = {
      {10, 20, Stars::ONE, 5, Stars::THREE, 1, Stars::ZERO},    // fewer moves replace
      {10, 20, Stars::TWO, 1, Stars::TWO, 1, Stars::ZERO},      // equal moves keep
      {10, 10, Stars::ZERO, 0, Stars::THREE, 1, Stars::MINUS},  // last level: nothing to unlock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << c.levelCount << ", stored moves " << c.storedMoves);
    LevelSetup setup;
    setup.level = c.level;
    setup.levelCount = c.levelCount;
    setup.heights = With00And02(1, -1);
    LoadAndRunIntro(setup);
    // This refers to the live list, so the stored result planted here is what the win compares
    // with. It has to be set after loading and before the tap.
    auto& entries = GlobalGameData::NormalPlayerDataList->playerData;
    entries.at(std::size_t(c.level - 1)).stars = c.storedStars;
    entries.at(std::size_t(c.level - 1)).moves = c.storedMoves;
    // The extra eleventh entry gives the check of the next level something to read, and it must
    // stay at MINUS because the mode ends at level 10.
    if (c.level == c.levelCount) entries.push_back({std::uint8_t(c.level + 1), Stars::MINUS, 0});  // beyond the mode

    // With the old file gone, a successful read after the tap proves that this win wrote it.
    std::filesystem::remove(*GlobalGameData::NormalPlayerDataPath);
    Tap("0:0");
    // The win takes one move. Against five stored moves it replaces one star with three; against
    // one stored move it is no improvement, so the two stars stay.
    EXPECT_EQ(entries.at(std::size_t(c.level - 1)).stars, c.stars);
    EXPECT_EQ(entries.at(std::size_t(c.level - 1)).moves, c.moves);
    EXPECT_EQ(entries.at(std::size_t(c.level)).stars, c.next);
    // Every win rewrites the whole list, also one that improves nothing.
    auto bytes = engine::Storage::Read(*GlobalGameData::NormalPlayerDataPath);
    ASSERT_TRUE(bytes);
    std::string error;
    auto stored = save::DecodePlayerDataList(*bytes, error);
    ASSERT_TRUE(stored) << error;
    EXPECT_EQ(stored->playerData, entries);
  }
}

TEST_F(HeightContorllerTest, ColumnFallingToMinus20LosesAtOnce) {
  LevelSetup setup;
  // One tap takes these columns to -20 and 20, so both limits are met at once. The ground message
  // expected below shows that the lowered column decides.
  setup.heights = With00And02(-19, 19);
  LoadAndRunIntro(setup);
  Tap("0:0");
  EXPECT_EQ(board().columnHeights()["0:0"], -20);
  // The handlers are gone without a frame having run, unlike the loss at the top, which waits for
  // the breath.
  EXPECT_FALSE(Get<TopEventHandler>("TopFrame1:1").OnButtonDownOnTop.HasSubscribers());

  engine.RunSeconds(0.15);
  EXPECT_EQ(LostMessage(), "你已经触及地面");
  EXPECT_EQ(Obj("GameLost").parent()->name, "CanvasImages");

  // The tint of the fallen column stops once its last sprite's green is below 0.3.
  auto& texture = Get<engine::SpriteRenderer>("TopTexture0:0");
  ASSERT_TRUE(RunUntil([&texture] { return texture.color.g < 0.3f; }));
  // A few more frames let the tint come to rest before its colour is recorded. The same colour 30
  // frames later shows that it has stopped.
  engine.RunFrames(3);
  const Color tinted = texture.color;
  engine.RunFrames(30);
  EXPECT_EQ(texture.color, tinted);
  EXPECT_EQ(Get<engine::SpriteRenderer>("TopTexture1:1").color, Color::White());

  // The lost panel reaches its colours; nothing is written; no further move.
  engine.RunSeconds(2);
  EXPECT_EQ(Get<engine::Text>("GameLostDetail").color, Constants::GREY);
  EXPECT_EQ(Get<engine::Text>("GameLostText").color, Constants::GREY);
  EXPECT_EQ(Get<engine::Image>("GameLostHighlight").color, Constants::BLACK_STAR);
  // A loss leaves the progress file unwritten, whereas every win writes it.
  EXPECT_FALSE(engine::Storage::Exists(*GlobalGameData::NormalPlayerDataPath));
  Tap("1:1");
  EXPECT_EQ(moves().TotalMoves(), 1);
}

TEST_F(HeightContorllerTest, ColumnRaisedTo20LosesWhenItsBreathEnds) {
  LevelSetup setup;
  // The tap gives -6 and 20, so only the upper limit is met and the message cannot come from the
  // ground.
  setup.heights = With00And02(-5, 19);
  LoadAndRunIntro(setup);
  Tap("0:0");
  EXPECT_EQ(board().columnHeights()["0:2"], 20);
  EXPECT_EQ(Get<engine::SpriteRenderer>("TopNumber0:2").sprite, board().numberSprites.at(40));

  // The height is already 20, but until the breath ends there is no lost panel and the tops keep
  // their handlers.
  engine.RunFrames(5);  // still breathing
  EXPECT_EQ(engine::Find("GameLost"), nullptr);
  EXPECT_TRUE(Get<TopEventHandler>("TopFrame1:1").OnButtonDownOnTop.HasSubscribers());

  engine.RunSeconds(0.6);
  EXPECT_EQ(LostMessage(), "你的方块太高了");
  EXPECT_FALSE(Get<TopEventHandler>("TopFrame1:1").OnButtonDownOnTop.HasSubscribers());
  EXPECT_FALSE(Get<TopEventHandler>("TopFrame1:1").OnButtonUpOnTop.HasSubscribers());
}

TEST_F(HeightContorllerTest, RaiseMovesTheCellBreathesBackAndShadowsFollowTheTarget) {
  LevelSetup setup;
  // The tap swaps the roles of the two columns: "0:0" leaves its target of 0 for -1, while "0:2"
  // rises from -1 to 0. A shadow is shown only while a column is off its target.
  setup.heights = With00And02(0, -1);
  LoadAndRunIntro(setup);
  auto& frame = Obj("TopFrame0:2");
  auto& number = Obj("TopNumber0:2");
  // Positions, scales and colour are read before the tap, as the move shifts the cells and the
  // breath animates them.
  const engine::Vec3 frameAt = frame.transform.position(), loweredAt = Obj("TopFrame0:0").transform.position();
  const engine::Vec3 frameScale = frame.transform.localScale, numberScale = number.transform.localScale;
  const Color frameColor = Get<engine::SpriteRenderer>("TopFrame0:2").color;
  EXPECT_FALSE(Get<engine::SpriteRenderer>("TopShadow0:0").enabled());
  EXPECT_TRUE(Get<engine::SpriteRenderer>("TopShadow0:2").enabled());

  Tap("0:0");
  // Raising a column moves its frame by -0.1 in z and lowering moves it by +0.1, so a smaller z
  // means a higher column.
  EXPECT_NEAR(frame.transform.position().z, frameAt.z - 0.1f, 1e-5);
  EXPECT_NEAR(Obj("TopFrame0:0").transform.position().z, loweredAt.z + 0.1f, 1e-5);
  EXPECT_TRUE(Get<engine::SpriteRenderer>("TopShadow0:0").enabled());   // left its target
  EXPECT_FALSE(Get<engine::SpriteRenderer>("TopShadow0:2").enabled());  // reached it
  EXPECT_TRUE(Get<engine::SpriteRenderer>("TopShadow1:1").enabled() == false);  // unchanged, on target
  auto& hint = *board().hintParticlesDict["0:2"];
  EXPECT_TRUE(hint.isPlaying());
  EXPECT_NEAR(hint.transform().position().z, -2.2f, 1e-5);
  EXPECT_NEAR(hint.transform().position().x, 2.0f, 1e-5);  // the fixture's x of the third hint
  // The hint plays for the column that reached its target, not for the one that left it.
  EXPECT_FALSE(board().hintParticlesDict["0:0"]->isPlaying());

  Settle();
  EXPECT_EQ(number.transform.localScale, (engine::Vec3{numberScale.x, numberScale.y, 1}));
  // The frame ends square: its y scale is compared with the x scale it started with.
  EXPECT_EQ(frame.transform.localScale, (engine::Vec3{frameScale.x, frameScale.x, 1}));
  EXPECT_TRUE(Near(Get<engine::SpriteRenderer>("TopFrame0:2").color, frameColor));
  // A move that neither wins nor loses leaves the handlers in place, so the next tap can be
  // played.
  EXPECT_TRUE(Get<TopEventHandler>("TopFrame1:1").OnButtonUpOnTop.HasSubscribers());
}
