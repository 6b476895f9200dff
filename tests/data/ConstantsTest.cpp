// The shared constants: derived members, the cell orders, colour bytes and rotations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/Constants.h"
#include "platform/Math.h"

namespace {

// The first two checks follow SIZE when it changes; only the literal 2.2 has to be edited with it.
TEST(Constants, DerivedMembersFollowSize) {
  EXPECT_EQ(Constants::OFFSET, Constants::SIZE);
  EXPECT_EQ(Constants::PARALLEL_WITH_CUBE_SIDE, -Constants::SIZE);
  EXPECT_FLOAT_EQ(Constants::SIZE, 2.2f);
}

TEST(Constants, ColumnOrderRunsFromRowTwoDownToRowZero) {
  const std::array<std::string, 9> expected{"2:0", "2:1", "2:2", "1:0", "1:1", "1:2", "0:0", "0:1", "0:2"};
  EXPECT_EQ(Constants::COLUMN_ORDER, expected);
  // A set drops repeats, so two constants sharing a tag would leave eight entries and fail against
  // the nine expected.
  std::set<std::string> tags{Constants::COL00, Constants::COL01, Constants::COL02, Constants::COL10, Constants::COL11,
                             Constants::COL12, Constants::COL20, Constants::COL21, Constants::COL22};
  EXPECT_EQ(tags, std::set<std::string>(expected.begin(), expected.end()));
}

TEST(Constants, HintOrderRunsByFirstDigitThenSecond) {
  // Both parts of a tag are single digits, so string order is also numeric order, from "0:0" to
  // "2:2". Equal neighbours pass is_sorted; the set comparison below asks for all nine tags.
  EXPECT_TRUE(std::is_sorted(Constants::HINT_ORDER.begin(), Constants::HINT_ORDER.end()));
  EXPECT_EQ(std::set<std::string>(Constants::HINT_ORDER.begin(), Constants::HINT_ORDER.end()),
            std::set<std::string>(Constants::COLUMN_ORDER.begin(), Constants::COLUMN_ORDER.end()));
}

TEST(Constants, ColoursAreBytesOver255) {
  // 120 / 255 = 0.4706, 245 / 255 = 0.9608 and 40 / 255 = 0.1569. One byte step is about 0.0039,
  // far above the tolerance, so a neighbouring byte fails.
  EXPECT_NEAR(Constants::COMMON_COLOR_HIGHLIGHT.a, 0.4706f, 1e-4);
  EXPECT_NEAR(Constants::YELLOW_STAR.g, 0.9608f, 1e-4);
  EXPECT_NEAR(Constants::SEQUENCE_BACK.b, 0.1569f, 1e-4);
  EXPECT_EQ(Constants::TRANSPARENT_LIGHT, (engine::Color{1, 1, 1, 0}));
}

// The stored quaternions are the Euler rotations they name (z, then x, then y).
TEST(Constants, RotationsMatchTheirEulerAngles) {
  struct Case {
    engine::Quat stored;
    float x, y, z;
  };
  const Case cases[] = {{Constants::VERTICAL_ROTATION, 0, -90, -90},
                        {Constants::HORIZONTAL_ROTATION, 90, 0, 0},
                        {Constants::ROTATION_X_MINUS90, -90, 0, 0}};
  for (const auto& c : cases) {
    engine::Quat q = engine::EulerDegrees(c.x, c.y, c.z);
    // A quaternion and its negative are the same rotation, so the dot product of two equal unit
    // rotations is 1 or -1; abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(q, c.stored)), 1.0f, 1e-5) << c.x << "," << c.y << "," << c.z;
  }
  // The loop above ignores the overall sign, so these lines pin the stored components themselves.
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.x, 0.5f);
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.y, -0.5f);
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.z, -0.5f);
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.w, 0.5f);
}

}  // namespace
