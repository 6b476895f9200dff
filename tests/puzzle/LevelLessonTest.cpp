// The lesson rules: which level of a catalogue first needs the limit or a kept arrow.
#include <gtest/gtest.h>

#include "puzzle/BoardRules.h"
#include "puzzle/LevelLesson.h"

namespace {

using LevelLesson::Lesson;
using Level = LevelSceneControllerRecords::Level;

// Cell 0 (2:0) at +1 and the cell it raises under 90 at -1: a tap there under 90 comes closer.
BoardRules::Board OneStep() {
  BoardRules::Board b{};
  b[0] = 1;
  b[BoardRules::RaisedCell(0, 90)] = -1;
  return b;
}

Level Made(int number, BoardRules::Board start, std::int32_t firstAngle) {
  Level l;
  l.levelNumber = std::uint8_t(number);
  l.columns.assign(start.begin(), start.end());
  l.sequence = {firstAngle, 0, 0};
  return l;
}

TEST(LevelLesson, AnArrowLooksUselessWhenNoTapUnderItComesCloser) {
  const BoardRules::Board zero{};
  EXPECT_FALSE(LevelLesson::ArrowLooksUseless(OneStep(), zero, 90));
  EXPECT_TRUE(LevelLesson::ArrowLooksUseless(OneStep(), zero, 270));
  // Against targets: the same board is already on its targets at those two cells.
  BoardRules::Board targets{};
  targets[0] = 1;
  EXPECT_TRUE(LevelLesson::ArrowLooksUseless(OneStep(), targets, 90));
}

TEST(LevelLesson, EachLessonGoesToTheFirstLevelThatNeedsIt) {
  BoardRules::Board high = OneStep(), low = OneStep();
  high[4] = 19, high[8] = -19;
  low[4] = -19, low[8] = 19;
  // Levels 1 and 4 run tutorials in the normal mode, only level 1 in the freestyle mode.
  const std::vector<Level> levels = {Made(1, OneStep(), 270), Made(2, OneStep(), 90), Made(3, high, 90),
                                     Made(4, OneStep(), 270), Made(5, low, 90),        Made(6, OneStep(), 270),
                                     Made(7, OneStep(), 270)};
  const Lesson normal[] = {Lesson::None, Lesson::None,      Lesson::NearLimit, Lesson::None,
                           Lesson::None, Lesson::KeepArrow, Lesson::None};
  const Lesson freestyle[] = {Lesson::None, Lesson::None, Lesson::NearLimit, Lesson::KeepArrow,
                              Lesson::None, Lesson::None, Lesson::None};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(LevelLesson::LessonFor(levels, false, n), normal[n - 1]) << "normal level " << n;
    EXPECT_EQ(LevelLesson::LessonFor(levels, true, n), freestyle[n - 1]) << "freestyle level " << n;
  }
  EXPECT_EQ(LevelLesson::LessonFor(levels, false, 99), Lesson::None);
}

}  // namespace
