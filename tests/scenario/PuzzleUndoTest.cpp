// Whole-scene undo: taps and a loss taken back leave the board, the arrow row, the counters,
// the stars and the tops as they were, and the level plays on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleHarness.h"
#include "data/Constants.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"

namespace {

// What the player sees of the arrow row, the stars and the failing column.
struct Look {
  std::vector<engine::Vec3> positions;
  std::vector<engine::Vec2> sizes;
  std::vector<engine::Color> colors;
  bool operator==(const Look&) const = default;
};

Look See() {
  Look look;
  for (const char* row : {"A", "B", "C", "D"})
    for (const char* part : {"SequenceArrow", "SequenceFrame", "SequenceBack"}) {
      engine::GameObject* obj = engine::Find(std::string(part) + row);
      look.positions.push_back(obj->transform.localPosition);
      look.sizes.push_back(obj->GetComponent<engine::RectTransform>()->size);
      look.colors.push_back(obj->GetComponent<engine::Graphic>()->color);
    }
  for (const char* star : {"Star1", "Star2", "Star3", "SkipButton"})
    look.colors.push_back(engine::Find(star)->GetComponent<engine::Graphic>()->color);
  for (engine::GameObject* obj : engine::FindWithTag("1:1"))
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) look.colors.push_back(sprite->color);
  return look;
}

TEST(PuzzleUndo, ALostLevelTakenBackStepByStepLooksAsAtItsStart) {
  PuzzleHarness h;
  PuzzleHarness::Level level;
  level.levelNumber = 20;
  level.columns = {0, 0, 0, 0, -17, 0, 0, 0, 0};
  level.loseStarAt = {2, 20, 30};
  level.sequence = {0, 90, 180};  // then random arrows, which an undo must not draw anew
  h.Play(PuzzleHarness::Mode::NORMAL, level);
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 300));
  const auto heights = h.board().State().Heights();
  const Look start = See();
  const std::string digits = h.TextOf("Hundreds") + h.TextOf("Tens") + h.TextOf("Ones");

  std::vector<std::vector<std::int32_t>> angles;
  for (int tap = 0; tap < 3; ++tap) {
    angles.push_back(h.KnownAngles());
    ASSERT_TRUE(h.RunUntil([&] { return h.board().CanUndo() || tap == 0; }, 60));
    h.Tap("1:1");
    h.Frames(tap == 1 ? 2 : 20);  // the second tap is taken back while its arrows still slide
  }
  ASSERT_TRUE(h.RunUntil([] { return engine::Find("GameLostDetail") != nullptr; }, 60));
  ASSERT_EQ(h.moves().RemainingStars(), 2);
  for (int back = 2; back >= 0; --back) {
    ASSERT_TRUE(h.RunUntil([&] { return h.board().CanUndo(); }, 60)) << back;
    h.board().Undo();
    h.Frames(1);
    EXPECT_EQ(h.KnownAngles(), angles[std::size_t(back)]) << back;
  }
  EXPECT_FALSE(h.board().CanUndo());
  EXPECT_EQ(h.board().State().Heights(), heights);
  EXPECT_EQ(h.moves().TotalMoves(), 0);
  EXPECT_EQ(h.moves().RemainingStars(), 3);
  EXPECT_EQ(h.TextOf("Hundreds") + h.TextOf("Tens") + h.TextOf("Ones"), digits);
  EXPECT_EQ(engine::Find("GameLostDetail"), nullptr);
  h.Frames(60);
  EXPECT_EQ(See(), start);
  // Played again, the level takes taps and loses a star at its threshold as before.
  ASSERT_TRUE(h.TopsOpen());
  h.Tap("1:1");
  h.Frames(20);
  EXPECT_EQ(h.moves().TotalMoves(), 1);
}

}  // namespace
