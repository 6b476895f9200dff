// Puts a chosen level into the global game state, as the menus would before the puzzle scene.
#pragma once

#include <string>

#include "data/GlobalGameData.h"

// What the main menu, a mode button and a level button do, in that order: set the file paths
// in the data folder, load both catalogues, read or create the progress and status files,
// choose the mode and the level numbered `number`. The caller then loads scene 2.
// Returns "" on success, else why the level cannot be started; the catalogue and the level
// are checked first, so on failure no file is created.
std::string StartLevel(GlobalGameData::TypeOfGame mode, int number);
