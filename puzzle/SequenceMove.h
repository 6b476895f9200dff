// One arrow of the row: its three images, its place and the angle it shows.
#pragma once

#include <cstdint>

#include "platform/GameObject.h"

struct SequenceMove {
  engine::GameObject* Arrow = nullptr;
  engine::GameObject* Frame = nullptr;
  engine::GameObject* Back = nullptr;
  std::uint8_t Order = 0;   // 1 … 4; 4 is the current arrow
  std::int32_t Angle = 0;   // degrees
};
