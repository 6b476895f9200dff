// The lesson line in the running puzzle scene: on the first shipped level that starts one step
// from a limit only, gone at a press or after its seconds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PuzzleHarness.h"
#include "data/LevelCatalogue.h"
#include "platform/Engine.h"
#include "puzzle/LessonLine.h"
#include "data/Texts.h"

namespace {

using Mode = PuzzleHarness::Mode;

bool Shown(const char* name) { return engine::Find(name) != nullptr; }

// The numbers of the shipped normal levels that start with a column at 19 or -19.
std::vector<int> NearLimitLevels() {
  std::vector<int> numbers;
  for (const auto& l : LevelCatalogue::LoadResource(LevelCatalogue::kNormalResource).levels)
    for (std::int32_t c : l.columns)
      if (std::abs(c) == 19) {
        numbers.push_back(l.levelNumber);
        break;
      }
  return numbers;
}

TEST(LessonLine, TheFirstLevelNearTheLimitShowsItsLineUntilAPress) {
  PuzzleHarness h;
  const std::vector<int> near = NearLimitLevels();
  ASSERT_GE(near.size(), 2u);
  h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, near[0]));
  h.Frames(2);
  ASSERT_TRUE(Shown("LessonPanel"));
  EXPECT_EQ(h.TextOf("LessonText"), Texts::Get(TextId::LessonNearLimit));
  h.Click("LessonPanel");
  EXPECT_FALSE(Shown("LessonPanel"));
}

TEST(LessonLine, GoesAfterItsSecondsAndOnlyOnItsLevel) {
  std::vector<int> near;
  {
    PuzzleHarness h;
    near = NearLimitLevels();
    h.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, near[0]));
    h.Frames(int(LessonLine::kSeconds * 30) - 5);
    EXPECT_TRUE(Shown("LessonPanel"));
    h.Frames(10);
    EXPECT_FALSE(Shown("LessonPanel"));
  }
  for (int other : {2, near[1]}) {
    PuzzleHarness again;
    again.Play(Mode::NORMAL, PuzzleHarness::Shipped(Mode::NORMAL, other));
    again.Frames(2);
    EXPECT_FALSE(Shown("LessonPanel")) << "level " << other;
  }
}

}  // namespace
