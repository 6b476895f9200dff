// Colours, sizes, positions, rotations and object-name stems shared by the board and its scenes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Math.h"

// Gathers the fixed values that the board code and its scenes must agree on, and cannot be
// instantiated. Cell tags and name stems combine into the object names by which builders and
// lookups meet, so a changed string must change wherever it is matched. Colours are given as bytes
// from 0 to 255 with opacity last, and the quaternions are written with w first.
class Constants {
 public:
  Constants() = delete;
  using Color = engine::Color;

  static constexpr Color COMMON_COLOR_1 = Color::Bytes(120, 120, 120, 255);
  static constexpr Color COMMON_COLOR_STAR = Color::Bytes(255, 225, 190, 255);
  static constexpr Color COMMON_COLOR_HIGHLIGHT = Color::Bytes(0, 0, 0, 120);
  static constexpr Color COMMON_COLOR_HIGHLIGHT_FREESTYLE = Color::Bytes(0, 0, 0, 140);
  static constexpr float HEIGHT_CHAGNE = 0.1f;
  static constexpr float SIZE = 2.2f;
  // Equal to SIZE so that the middle cell is centred: SIZE * 1 - OFFSET is 0, and the outer cells
  // fall at -2.2 and 2.2.
  static constexpr float OFFSET = SIZE;
  // The first digit is the row, counted along y, and the second the column, counted along x. These
  // strings must match what CellTag in the top builder produces, and they must stay declared above
  // the two order arrays, which copy them during start-up.
  static inline const std::string COL00 = "0:0";
  static inline const std::string COL01 = "0:1";
  static inline const std::string COL02 = "0:2";
  static inline const std::string COL10 = "1:0";
  static inline const std::string COL11 = "1:1";
  static inline const std::string COL12 = "1:2";
  static inline const std::string COL20 = "2:0";
  static inline const std::string COL21 = "2:1";
  static inline const std::string COL22 = "2:2";
  // A stem plus a cell tag gives an object's name, such as TopNumber1:2, while the bare stem names
  // the parent that holds the nine. TopTargets finds frames and numbers by these names.
  static inline const std::string TOP_NUMBER_S = "TopNumber";
  static inline const std::string TOP_FRAME_S = "TopFrame";
  static inline const std::string TOP_TEXTURE_S = "TopTexture";
  static inline const std::string TOP_SHADOW_S = "TopShadow";
  static inline const std::string TOP_NUMBER_SHADOW_S = "TopNumShadow";
  static constexpr std::array<std::int32_t, 3> POS_X{-320, 0, 320};
  static constexpr std::int32_t POS_Y = -15;
  // Five by three makes 15, the same number as LEVELS_PER_PAGE, so change them together.
  static constexpr std::uint8_t LINES = 5;
  static constexpr std::uint8_t ROWS = 3;
  static constexpr Color YELLOW_STAR = Color::Bytes(255, 245, 200, 200);
  static constexpr Color BLACK_STAR = Color::Bytes(0, 0, 0, 170);
  static constexpr Color GREY_STAR = Color::Bytes(180, 180, 180, 200);
  static constexpr Color BRIGHT_FONT = Color::Bytes(215, 215, 195, 230);
  static constexpr Color BRIGHT_FRAME = Color::Bytes(255, 244, 210, 255);
  static constexpr Color GREY_FRAME = Color::Bytes(55, 55, 55, 255);
  static constexpr Color MOVES_ICON = Color::Bytes(195, 195, 130, 145);
  static constexpr Color DIED_STAR_COLOR = Color::Bytes(0, 0, 0, 225);
  static constexpr float SCALE = 2;
  static constexpr float DISTANCE = 2.525f;
  // Euler (0, -90, -90): quaternion (x, y, z, w) = (0.5, -0.5, -0.5, 0.5).
  static inline const engine::Quat VERTICAL_ROTATION{0.5f, 0.5f, -0.5f, -0.5f};
  // Euler (90, 0, 0): (s, 0, 0, s).
  static inline const engine::Quat HORIZONTAL_ROTATION{0.70710677f, 0.70710677f, 0, 0};
  // Euler (-90, 0, 0): (-s, 0, 0, s).
  static inline const engine::Quat ROTATION_X_MINUS90{0.70710677f, -0.70710677f, 0, 0};
  static constexpr float PARALLEL_WITH_CUBE_SIDE = -SIZE;
  static constexpr float PERPENDICULAR_TO_CUBE_NORTH = -1.2f;
  static constexpr float PERPENDICULAR_TO_CUBE_SOUTH = -3.2f;
  static constexpr float SPRITE_POSITION_Z = 2.5f;
  static inline const engine::Vec3 SPRITE_SCALE{1.001f, 1.001f, 1};
  static constexpr Color FRAME_DEFAULT_COLOR = Color::Bytes(255, 255, 255, 204);
  static constexpr Color GAME_LOST_COLOR = Color::Bytes(170, 70, 70, 255);
  static constexpr Color GREY = Color::Bytes(220, 220, 220, 255);
  static constexpr Color HIGHLIGHT_SCORE = Color::Bytes(0, 0, 0, 175);
  static constexpr Color HIGHLIGHT_MAP = Color::Bytes(0, 0, 0, 135);
  static constexpr Color TO_YELLOW_STAR = Color::Bytes(255, 225, 190, 255);
  static constexpr Color SEQUENCE_BACK = Color::Bytes(85, 75, 40, 255);
  // An integer, yet accepted in braced float vectors because the constant 1 converts exactly.
  static constexpr std::int32_t UNIT_VALUE = 1;
  static constexpr float SCALE_TOP = 0.82f;
  // The top builder uses this as the z of the texture layer. The shadows sit at 0.0195, so a
  // smaller value here could put the texture in front of them.
  static constexpr float TOP_NUMBER_OFFSET = 0.02f;
  // White with zero alpha: frames and numbers start invisible and need just their opacity raised
  // to appear untinted.
  static constexpr Color TRANSPARENT_LIGHT = Color::Bytes(255, 255, 255, 0);
  // The nine cells in the order of a level's "columns" and "mapNumbers".
  static inline const std::array<std::string, 9> COLUMN_ORDER{COL20, COL21, COL22, COL10, COL11,
                                                              COL12, COL00, COL01, COL02};
  // The nine cells by first digit, then second, ascending: the order of the hint effects.
  static inline const std::array<std::string, 9> HINT_ORDER{COL00, COL01, COL02, COL10, COL11,
                                                            COL12, COL20, COL21, COL22};
  static constexpr int LEVELS_PER_PAGE = 15;  // level buttons on a page of the level selection
};
