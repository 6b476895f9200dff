// A tap aimed at the centre of a top (on the seam of its two triangles) lands, at every
// screen size and in both camera views.
#include <gtest/gtest.h>

#include "PuzzleHarness.h"
#include "data/Constants.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"

namespace {

TEST(PuzzleTap, EveryTopTakesATapAtEverySizeAndInBothViews) {
  PuzzleHarness::Level level;
  level.levelNumber = 10;
  level.columns = {5, 5, 5, 5, 5, 5, 5, 5, 5};  // nine taps neither win nor lose
  level.loseStarAt = {20, 30, 40};
  level.sequence = {0, 45, 90, 135, 180, 225, 270, 315};
  const engine::Vec2 sizes[] = {{540, 960}, {540, 1170}, {540, 1200}, {1080, 1920}, {720, 1280}, {1080, 2400}};
  for (const engine::Vec2 size : sizes)
    for (const bool side : {false, true}) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << (side ? " side view" : " top view"));
      PuzzleHarness h(size);
      h.Play(PuzzleHarness::Mode::NORMAL, level);
      ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 200));
      if (side) {
        h.Click("CameraButton");
        h.Frames(40);  // the camera move takes 0.9 s
      }
      int taps = 0;
      for (const std::string& tag : Constants::COLUMN_ORDER) {
        ASSERT_TRUE(h.RunUntil([&] { return h.TopsOpen(); }, 60)) << tag;
        h.Tap(tag);
        EXPECT_EQ(h.moves().TotalMoves(), ++taps) << "the tap on " << tag << " missed";
        taps = h.moves().TotalMoves();
      }
    }
}

}  // namespace
