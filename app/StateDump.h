// The game's state as one JSON object, for scripted runs and bug reports.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/Engine.h"

class StateDump {
 public:
  StateDump() = delete;
  // scene, frame, time, level, mode, language, music, vibration; in the main menu starCount and freestyleOpen; in the
  // level selection page, maxPage, levelsOpen and pageChanging; in the puzzle scene heights,
  // targets, moves, stars, skips, arrows (current first), lost, won; always progress and status.
  static nlohmann::ordered_json Dump(engine::Engine& engine);
};
