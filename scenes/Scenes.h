// The registry of the game's scenes by index.
#pragma once

#include "platform/Engine.h"

// Registers the game's scenes: 0 the main menu, 1 the level selection, 2 the puzzle.
void RegisterScenes(engine::Engine& engine);
