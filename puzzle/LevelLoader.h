// Prepares a level before the board is built: sprites of the mode, textures for the builders,
// the background, and the starting heights.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "common/CellMap.h"

class LevelLoader : public engine::Component {
 public:
  // Loads the mode's sprites into the builders and the background; returns the start heights
  // in the order of COLUMN_ORDER.
  CellMap<std::int32_t> setupLevel();
};
