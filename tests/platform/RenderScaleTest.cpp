// The page's render scale: lowered while frames miss, never below CSS pixels, raised when they
// keep their time, and a raise that misses at once waits longer before the next.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/RenderScale.h"

using engine::RenderScale;

namespace {

constexpr double kPeriod = 1000.0 / 30;

// Feeds `windows` windows of frames `gap` ms apart; the scale after each change.
std::vector<double> Feed(RenderScale& s, int windows, double gap) {
  std::vector<double> changes;
  for (int i = 0; i < windows * RenderScale::kWindow; ++i)
    if (s.Frame(gap, kPeriod)) changes.push_back(s.scale());
  return changes;
}

// Windows of fast frames before the scale next rises.
int WindowsUntilRaise(RenderScale& s) {
  for (int w = 1; w <= 1000; ++w)
    if (!Feed(s, 1, kPeriod).empty()) return w;
  return -1;
}

}  // namespace

TEST(RenderScaleTest, LowersStepByStepWhileFramesMissAndStopsAtCssPixels) {
  RenderScale s(3.0);
  EXPECT_TRUE(Feed(s, 20, kPeriod).empty()) << "frames on time at the device ratio";
  const auto down = Feed(s, 20, 2 * kPeriod);
  ASSERT_GE(down.size(), 2u);
  for (std::size_t i = 1; i < down.size(); ++i) EXPECT_LT(down[i], down[i - 1]);
  EXPECT_NEAR(down.front(), 3.0 / std::sqrt(2.0), 1e-9) << "twice the period: fill halved";
  EXPECT_DOUBLE_EQ(down.back(), 1.0);
  EXPECT_DOUBLE_EQ(s.scale(), 1.0);
  // Gaps just inside the slack, stalls (a hidden tab), or a hitch or two a window (a scene
  // load) lower nothing.
  RenderScale t(2.0);
  EXPECT_TRUE(Feed(t, 10, kPeriod * RenderScale::kSlow * 0.99).empty());
  EXPECT_TRUE(Feed(t, 10, 5000).empty());
  for (int i = 0; i < 10 * RenderScale::kWindow; ++i)
    EXPECT_FALSE(t.Frame(i % RenderScale::kWindow < RenderScale::kHitches ? 900 : kPeriod, kPeriod));
  EXPECT_DOUBLE_EQ(t.scale(), 2.0);
}

TEST(RenderScaleTest, OneLowerIsAStepAtLeastAndHalvesTheScaleAtMost) {
  struct Case {
    double gapPeriods, factor;
  } cases[] = {{1.3, RenderScale::kStep}, {2.0, 1 / std::sqrt(2.0)}, {10.0, RenderScale::kDeepest}};
  for (const auto& c : cases) {
    RenderScale s(3.0);
    Feed(s, 1, c.gapPeriods * kPeriod);
    EXPECT_NEAR(s.scale(), 3.0 * c.factor, 1e-9) << c.gapPeriods << " periods";
  }
  RenderScale cssStart(3.0, 1.0, 1.0);
  EXPECT_DOUBLE_EQ(cssStart.scale(), 1.0);
  EXPECT_EQ(WindowsUntilRaise(cssStart), RenderScale::kFirstWait) << "a start at CSS pixels rises when frames keep time";
}

TEST(RenderScaleTest, RaisesBackToTheDeviceRatioWhenFramesKeepTheirTime) {
  RenderScale s(3.0);
  Feed(s, 30, 2 * kPeriod);
  ASSERT_DOUBLE_EQ(s.scale(), 1.0);
  EXPECT_EQ(WindowsUntilRaise(s), RenderScale::kFirstWait);
  const auto up = Feed(s, 200, kPeriod);
  ASSERT_FALSE(up.empty());
  for (std::size_t i = 1; i < up.size(); ++i) EXPECT_GT(up[i], up[i - 1]);
  EXPECT_DOUBLE_EQ(up.back(), 3.0);
  EXPECT_TRUE(Feed(s, 100, kPeriod).empty()) << "never above the device ratio";
}

TEST(RenderScaleTest, ARaiseThatMissesAtOnceWaitsTwiceAsLongEachTime) {
  RenderScale s(2.0);
  Feed(s, 5, 2 * kPeriod);  // down to CSS pixels
  ASSERT_DOUBLE_EQ(s.scale(), 1.0);
  int wait = RenderScale::kFirstWait;
  for (int round = 0; round < 6; ++round) {
    EXPECT_EQ(WindowsUntilRaise(s), wait) << "round " << round;
    const double raised = s.scale();
    EXPECT_GT(raised, 1.0);
    Feed(s, 1, 2 * kPeriod);  // the raise misses
    EXPECT_LT(s.scale(), raised);
    wait = std::min(wait * 2, RenderScale::kLongestWait);
  }
}
