// The scene indices of the game's three scenes.
#pragma once

struct SceneIndex {
  static constexpr int MAIN_MENU = 0;
  static constexpr int LEVEL_SELECTION = 1;
  static constexpr int PUZZLE = 2;
};
