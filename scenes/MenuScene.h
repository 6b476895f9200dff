// The main menu (scene index 0).
#pragma once

#include "platform/Scene.h"

// Builds the main menu: title, star count, the two mode buttons with the freestyle lock notice,
// the rate-us text, the sound switch with its cross, the credits button and panel, the curtain.
void BuildMenuScene(engine::Scene& scene);
