// The shared constants: derived members, cell order, colour bytes and rotations.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/Constants.h"
#include "platform/Math.h"

namespace {

TEST(Constants, DerivedMembersFollowSize) {
  EXPECT_EQ(Constants::OFFSET, Constants::SIZE);
  EXPECT_EQ(Constants::PARALLEL_WITH_CUBE_SIDE, -Constants::SIZE);
  EXPECT_FLOAT_EQ(Constants::SIZE, 2.2f);
}

TEST(Constants, ColumnOrderRunsFromRowTwoDownToRowZero) {
  const std::array<std::string, 9> expected{"2:0", "2:1", "2:2", "1:0", "1:1", "1:2", "0:0", "0:1", "0:2"};
  EXPECT_EQ(Constants::COLUMN_ORDER, expected);
  std::set<std::string> tags{Constants::COL00, Constants::COL01, Constants::COL02, Constants::COL10, Constants::COL11,
                             Constants::COL12, Constants::COL20, Constants::COL21, Constants::COL22};
  EXPECT_EQ(tags, std::set<std::string>(expected.begin(), expected.end()));
}

TEST(Constants, ColoursAreBytesOver255) {
  EXPECT_NEAR(Constants::COMMON_COLOR_HIGHLIGHT.a, 0.4706f, 1e-4);
  EXPECT_NEAR(Constants::YELLOW_STAR.g, 0.9608f, 1e-4);
  EXPECT_NEAR(Constants::SEQUENCE_BACK.b, 0.1569f, 1e-4);
  EXPECT_EQ(Constants::TRANSPARENT_LIGHT, (engine::Color{1, 1, 1, 0}));
}

// Every colour of the table, as its four bytes.
TEST(Constants, EveryColourHasItsBytes) {
  using engine::Color;
  struct Case {
    const char* name;
    Color stored;
    int r, g, b, a;
  };
  const Case cases[] = {
      {"COMMON_COLOR_1", Constants::COMMON_COLOR_1, 120, 120, 120, 255},
      {"COMMON_COLOR_STAR", Constants::COMMON_COLOR_STAR, 255, 225, 190, 255},
      {"COMMON_COLOR_HIGHLIGHT", Constants::COMMON_COLOR_HIGHLIGHT, 0, 0, 0, 120},
      {"COMMON_COLOR_HIGHLIGHT_FREESTYLE", Constants::COMMON_COLOR_HIGHLIGHT_FREESTYLE, 0, 0, 0, 140},
      {"YELLOW_STAR", Constants::YELLOW_STAR, 255, 245, 200, 200},
      {"BLACK_STAR", Constants::BLACK_STAR, 0, 0, 0, 170},
      {"GREY_STAR", Constants::GREY_STAR, 180, 180, 180, 200},
      {"BRIGHT_FONT", Constants::BRIGHT_FONT, 215, 215, 195, 230},
      {"BRIGHT_FRAME", Constants::BRIGHT_FRAME, 255, 244, 210, 255},
      {"GREY_FRAME", Constants::GREY_FRAME, 55, 55, 55, 255},
      {"MOVES_ICON", Constants::MOVES_ICON, 195, 195, 130, 145},
      {"DIED_STAR_COLOR", Constants::DIED_STAR_COLOR, 0, 0, 0, 225},
      {"FRAME_DEFAULT_COLOR", Constants::FRAME_DEFAULT_COLOR, 255, 255, 255, 204},
      {"GAME_LOST_COLOR", Constants::GAME_LOST_COLOR, 170, 70, 70, 255},
      {"GREY", Constants::GREY, 220, 220, 220, 255},
      {"HIGHLIGHT_SCORE", Constants::HIGHLIGHT_SCORE, 0, 0, 0, 175},
      {"HIGHLIGHT_MAP", Constants::HIGHLIGHT_MAP, 0, 0, 0, 135},
      {"TO_YELLOW_STAR", Constants::TO_YELLOW_STAR, 255, 225, 190, 255},
      {"SEQUENCE_BACK", Constants::SEQUENCE_BACK, 85, 75, 40, 255},
      {"TRANSPARENT_LIGHT", Constants::TRANSPARENT_LIGHT, 255, 255, 255, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.stored, Color::Bytes(c.r, c.g, c.b, c.a)) << c.name;
}

// Every number, name stem and position of the table.
TEST(Constants, EveryNumberAndNameHasItsValue) {
  struct Number {
    const char* name;
    double stored, value;
  };
  const Number numbers[] = {
      {"HEIGHT_CHAGNE", Constants::HEIGHT_CHAGNE, 0.1f},
      {"SIZE", Constants::SIZE, 2.2f},
      {"OFFSET", Constants::OFFSET, 2.2f},
      {"POS_Y", Constants::POS_Y, -15},
      {"LINES", Constants::LINES, 5},
      {"ROWS", Constants::ROWS, 3},
      {"SCALE", Constants::SCALE, 2},
      {"DISTANCE", Constants::DISTANCE, 2.525f},
      {"PARALLEL_WITH_CUBE_SIDE", Constants::PARALLEL_WITH_CUBE_SIDE, -2.2f},
      {"PERPENDICULAR_TO_CUBE_NORTH", Constants::PERPENDICULAR_TO_CUBE_NORTH, -1.2f},
      {"PERPENDICULAR_TO_CUBE_SOUTH", Constants::PERPENDICULAR_TO_CUBE_SOUTH, -3.2f},
      {"SPRITE_POSITION_Z", Constants::SPRITE_POSITION_Z, 2.5f},
      {"UNIT_VALUE", Constants::UNIT_VALUE, 1},
      {"SCALE_TOP", Constants::SCALE_TOP, 0.82f},
      {"TOP_NUMBER_OFFSET", Constants::TOP_NUMBER_OFFSET, 0.02f},
  };
  for (const Number& n : numbers) EXPECT_EQ(n.stored, n.value) << n.name;
  EXPECT_EQ(Constants::POS_X, (std::array<std::int32_t, 3>{-320, 0, 320}));
  EXPECT_EQ(Constants::SPRITE_SCALE, (engine::Vec3{1.001f, 1.001f, 1}));
  struct Text {
    const char* name;
    const std::string& stored;
    const char* value;
  };
  const Text texts[] = {
      {"COL00", Constants::COL00, "0:0"}, {"COL01", Constants::COL01, "0:1"}, {"COL02", Constants::COL02, "0:2"},
      {"COL10", Constants::COL10, "1:0"}, {"COL11", Constants::COL11, "1:1"}, {"COL12", Constants::COL12, "1:2"},
      {"COL20", Constants::COL20, "2:0"}, {"COL21", Constants::COL21, "2:1"}, {"COL22", Constants::COL22, "2:2"},
      {"TOP_NUMBER_S", Constants::TOP_NUMBER_S, "TopNumber"},
      {"TOP_FRAME_S", Constants::TOP_FRAME_S, "TopFrame"},
      {"TOP_TEXTURE_S", Constants::TOP_TEXTURE_S, "TopTexture"},
      {"TOP_SHADOW_S", Constants::TOP_SHADOW_S, "TopShadow"},
      {"TOP_NUMBER_SHADOW_S", Constants::TOP_NUMBER_SHADOW_S, "TopNumShadow"},
  };
  for (const Text& t : texts) EXPECT_EQ(t.stored, t.value) << t.name;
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
    EXPECT_NEAR(std::abs(glm::dot(q, c.stored)), 1.0f, 1e-5) << c.x << "," << c.y << "," << c.z;
  }
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.x, 0.5f);
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.y, -0.5f);
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.z, -0.5f);
  EXPECT_FLOAT_EQ(Constants::VERTICAL_ROTATION.w, 0.5f);
}

}  // namespace
