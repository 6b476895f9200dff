// Arrow row: the board deals the rules' row and queue, draws each use, and the four-use cycle.
#include <cmath>

#include "PuzzleFixture.h"
#include "platform/UI.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"

namespace {

const std::vector<std::int32_t> kLevelAngles{90, 45, 270, 0, 315, 180, 135, 225};

bool IsArrowAngle(std::int32_t a) { return a >= 0 && a <= 315 && a % 45 == 0; }

// Local position and size of one image of the row.
struct Placement {
  engine::Vec3 at;
  engine::Vec2 size;
};

}  // namespace

class ArrowSequenceTest : public PuzzleFixture {
 protected:
  std::vector<Placement> Placements() {
    std::vector<Placement> out;
    for (const SequenceMove& m : board().sequenceMoves)
      for (engine::GameObject* obj : {m.Arrow, m.Frame, m.Back})
        out.push_back({obj->transform.localPosition, obj->GetComponent<engine::RectTransform>()->size});
    return out;
  }
  std::vector<int> Orders() {
    std::vector<int> out;
    for (const SequenceMove& m : board().sequenceMoves) out.push_back(m.Order);
    return out;
  }
  // Loads the level with enough skips for every use below.
  void LoadWithSkips(const LevelSetup& setup, bool runIntro) {
    GlobalGameData::PlayerStatus->skips = 99;
    runIntro ? LoadAndRunIntro(setup) : Load(setup);
  }
  // Uses the current arrow through the skip button; returns its angle.
  std::int32_t UseArrow() {
    const std::int32_t angle = board().State().Arrows().Current();
    board().OnSkipButtonCalled();
    return angle;
  }
  std::vector<std::int32_t> Queue() const {
    const auto& q = board().State().Arrows().Queue();
    return {q.begin(), q.end()};
  }
};

// Whatever the level's list, the board deals the row and queue the rules deal from the same seed.
TEST_F(ArrowSequenceTest, BoardDealsTheRulesRowAndQueue) {
  for (std::size_t n = 0; n <= 8; ++n) {
    SCOPED_TRACE(n);
    LevelSetup setup;
    setup.sequence.assign(kLevelAngles.begin(), kLevelAngles.begin() + std::ptrdiff_t(n));
    engine.Seed(5);
    Load(setup);
    const BoardRules::ArrowSequence rules(setup.sequence, BoardRules::SeededDraw(5));
    EXPECT_EQ(board().State().Arrows().Row(), rules.Row());
    EXPECT_EQ(Queue(), std::vector<std::int32_t>(rules.Queue().begin(), rules.Queue().end()));
    for (const SequenceMove& m : board().sequenceMoves) EXPECT_TRUE(IsArrowAngle(m.Angle)) << m.Angle;
  }
}

TEST_F(ArrowSequenceTest, ArrowsShowTheLevelsFirstAnglesFromDToA) {
  LevelSetup setup;
  setup.sequence = {90, 45, 270, 0, 315};  // topped up by one random angle
  Load(setup);
  const auto& moves = board().sequenceMoves;
  ASSERT_EQ(moves.size(), 4u);
  const char* names[] = {"SequenceArrowD", "SequenceArrowC", "SequenceArrowB", "SequenceArrowA"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(moves[i].Arrow->name, names[i]);
    EXPECT_EQ(moves[i].Order, 4 - i);
    EXPECT_EQ(moves[i].Angle, setup.sequence[i]);
    const engine::Quat expected = engine::RotationZ(float(setup.sequence[i]));
    EXPECT_NEAR(std::fabs(glm::dot(moves[i].Arrow->transform.localRotation, expected)), 1.0f, 1e-5);
  }
  ASSERT_EQ(Queue().size(), 2u);
  EXPECT_EQ(Queue().front(), 315);
}

TEST_F(ArrowSequenceTest, ShortLevelListsDrawRandomAnglesInsteadOfRunningDry) {
  for (const std::vector<std::int32_t>& sequence : {std::vector<std::int32_t>{}, std::vector<std::int32_t>{180}}) {
    SCOPED_TRACE(sequence.size());
    LevelSetup setup;
    setup.sequence = sequence;
    LoadWithSkips(setup, false);
    ASSERT_EQ(board().sequenceMoves.size(), 4u);
    for (const SequenceMove& m : board().sequenceMoves) EXPECT_TRUE(IsArrowAngle(m.Angle));
    if (!sequence.empty()) {
      EXPECT_EQ(board().sequenceMoves[0].Angle, 180);
    }
    EXPECT_TRUE(Queue().empty());
    UseArrow();
    engine.RunFrames(70);
    EXPECT_TRUE(IsArrowAngle(board().sequenceMoves[0].Angle));
    EXPECT_EQ(Queue().size(), 1u);
  }
}

TEST_F(ArrowSequenceTest, MovesUseTheAnglesInOrderAndFourMovesRestoreTheRow) {
  LevelSetup setup;
  setup.sequence = kLevelAngles;
  LoadWithSkips(setup, true);
  const auto start = Placements();
  const auto orders = Orders();
  const std::size_t queued = Queue().size();

  for (std::size_t move = 0; move < 5; ++move) {
    SCOPED_TRACE(move);
    EXPECT_EQ(UseArrow(), kLevelAngles[move]);
    auto sorted = Orders();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4}));
    engine.RunFrames(70);
    EXPECT_EQ(Queue().size(), queued);
    if (move != 3) continue;

    // After four moves every arrow is back in its place and size, opaque again, with a new angle.
    EXPECT_EQ(Orders(), orders);
    const auto now = Placements();
    for (std::size_t i = 0; i < now.size(); ++i) {
      EXPECT_NEAR(now[i].at.x, start[i].at.x, 1e-3) << i;
      EXPECT_NEAR(now[i].at.y, start[i].at.y, 1e-3) << i;
      EXPECT_NEAR(now[i].size.x, start[i].size.x, 1e-3) << i;
      EXPECT_NEAR(now[i].size.y, start[i].size.y, 1e-3) << i;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const SequenceMove& m = board().sequenceMoves[i];
      EXPECT_EQ(m.Angle, kLevelAngles[i + 4]);
      EXPECT_EQ(m.Arrow->GetComponent<engine::Graphic>()->color, engine::Color::White());
      EXPECT_EQ(m.Back->GetComponent<engine::Graphic>()->color, HeightContorller::COLOR_TRANSITION_BACK);
    }
  }
}

// However quickly moves and skips follow each other, the arrows use the level's list, then the
// top-up, then the angles drawn in play: the same angles as the rules draw from the same seed.
// The arrow's picture turns to its new angle once its fade-out is done.
TEST_F(ArrowSequenceTest, UsesFollowTheSequenceWhateverTheirTiming) {
  for (int gap : {0, 1, 7, 29, 30, 31, 61}) {
    SCOPED_TRACE(testing::Message() << gap << " frames between uses");
    LevelSetup setup;
    setup.sequence = {90, 45, 270, 0, 315};
    engine.Seed(11);
    LoadWithSkips(setup, true);
    BoardRules::ArrowSequence rules(setup.sequence, BoardRules::SeededDraw(11));
    for (int use = 0; use < 14; ++use) {
      EXPECT_EQ(UseArrow(), rules.Use()) << "use " << use;
      engine.RunFrames(gap);
    }
    engine.RunFrames(70);
    std::vector<std::int32_t> shown;
    for (int order = 4; order >= 1; --order)
      for (const SequenceMove& m : board().sequenceMoves)
        if (m.Order == order) {
          shown.push_back(m.Angle);
          const engine::Quat expected = engine::RotationZ(float(m.Angle));
          EXPECT_NEAR(std::fabs(glm::dot(m.Arrow->transform.localRotation, expected)), 1.0f, 1e-5) << m.Arrow->name;
        }
    const auto row = rules.Row();
    EXPECT_EQ(shown, std::vector<std::int32_t>(row.begin(), row.end()));
    EXPECT_EQ(Queue(), std::vector<std::int32_t>(rules.Queue().begin(), rules.Queue().end()));
  }
}
