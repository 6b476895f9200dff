// One scene object of a cell with the cell's starting height.
#pragma once

#include <cstdint>
#include <string>

#include "platform/GameObject.h"

struct ExtendedGameObject {
  std::int32_t Height = 0;  // the cell's height when the level was loaded; moves never change it
  std::string Tag;          // the cell tag
  engine::GameObject* GameObj = nullptr;
};
