// The targets on the tops: each top shows its cell's number of the level's target map, lit
// exactly while the column stands at it, through taps and undos; a normal level shows none.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleHarness.h"
#include "board/TopTargets.h"
#include "data/Constants.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"
#include "presentation/IntroOutro.h"
#include "scenes/Art.h"

namespace {

const engine::SpriteRenderer* Part(const std::string& part, const std::string& tag) {
  engine::GameObject* obj = engine::Find(part + tag);
  return obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Every top's figure is its cell's target, drawn over the top, and its ring is lit exactly
// where the height is the target.
void ExpectTargetsShown(PuzzleHarness& h, const PuzzleHarness::Level& level, const char* when) {
  const auto& sprites = Art::NumberSprites();
  for (std::size_t i = 0; i < Constants::COLUMN_ORDER.size(); ++i) {
    const std::string& tag = Constants::COLUMN_ORDER[i];
    const engine::SpriteRenderer* figure = Part("TargetFigure", tag);
    ASSERT_NE(figure, nullptr) << tag << " " << when;
    EXPECT_EQ(figure->sprite, sprites.at(BoardRules::NumberIndex(level.mapNumbers[i]))) << tag << " " << when;
    EXPECT_GT(figure->color.a, 0.9f) << tag << " " << when;
    const bool at = h.board().Height(tag) == level.mapNumbers[i];
    const engine::Color ring = Part("TargetRing", tag)->color;
    EXPECT_EQ(ring, at ? TopTargets::RING_AT : TopTargets::RING_OFF) << tag << " " << when;
    // It stands on its own top, wherever the column has moved.
    const float topZ = engine::Named(Constants::TOP_FRAME_S + tag).transform.position().z;
    EXPECT_LT(figure->transform().position().z, topZ) << tag << " " << when;
    EXPECT_GT(figure->transform().position().z, topZ - 0.1f) << tag << " " << when;
  }
}

TEST(TopTargets, EachTopShowsItsTargetAndWhetherItStandsAtIt) {
  PuzzleHarness h;
  PuzzleHarness::Level level;
  level.levelNumber = 30;
  // Irregular targets of one and two digits, signed; 1:1 starts at its target.
  level.columns = {1, 0, -1, 0, 3, 0, 2, 0, 1};
  level.mapNumbers = {-12, 0, 7, 0, 3, -1, 2, 16, -3};
  level.loseStarAt = {20, 30, 40};
  level.sequence = {0, 180, 90, 270};
  h.Play(PuzzleHarness::Mode::FREESTYLE, level);
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 400));
  h.Frames(2);
  ASSERT_NO_FATAL_FAILURE(ExpectTargetsShown(h, level, "after the intro"));

  // 1:1 stands at its target 3; a tap takes it down to 2.
  ASSERT_EQ(Part("TargetRing", "1:1")->color, TopTargets::RING_AT);
  h.Tap("1:1");
  h.Frames(3);
  ASSERT_NO_FATAL_FAILURE(ExpectTargetsShown(h, level, "during the tap's breath"));
  ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 120));
  ASSERT_NO_FATAL_FAILURE(ExpectTargetsShown(h, level, "after a tap"));
  EXPECT_EQ(Part("TargetRing", "1:1")->color, TopTargets::RING_OFF);
  ASSERT_TRUE(h.board().Undo());
  h.Frames(2);
  ASSERT_NO_FATAL_FAILURE(ExpectTargetsShown(h, level, "after the undo"));
  EXPECT_EQ(Part("TargetRing", "1:1")->color, TopTargets::RING_AT);
}

TEST(TopTargets, ANormalLevelShowsNoTargetOnItsTops) {
  PuzzleHarness h;
  h.Play(PuzzleHarness::Mode::NORMAL, PuzzleHarness::Shipped(PuzzleHarness::Mode::NORMAL, 2));
  ASSERT_TRUE(h.RunUntil([&] { return h.introOutro().isIntroFinished; }, 400));
  for (const std::string& tag : Constants::COLUMN_ORDER)
    for (const char* part : {"TargetPlate", "TargetRing", "TargetFigure"}) EXPECT_EQ(Part(part, tag), nullptr) << tag;
}

}  // namespace
