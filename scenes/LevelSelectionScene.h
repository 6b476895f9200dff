// The level selection (scene index 1).
#pragma once

#include "platform/Scene.h"

// Builds the level selection: backdrop "Texture", title, mode and page, the five rows
// "LineFit1" .. "LineFit5", the page arrows under "Icons", the more-levels notice, the curtain,
// the controller (which fills the rows with level buttons) and the swipe.
void BuildLevelSelectionScene(engine::Scene& scene);
