// The puzzle scene (scene index 2), built in code.
#pragma once

#include "platform/Scene.h"

// Builds every object of the puzzle scene; the level comes from GlobalGameData.
void BuildPuzzleScene(engine::Scene& scene);
