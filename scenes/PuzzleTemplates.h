// The puzzle scene's templates: the lost panel and the result panel, built under a parent.
#pragma once

#include "platform/GameObject.h"

namespace puzzle_scene {

// The lost panel: "GameLostDetail" (the reason), "GameLostText" and "GameLostHighlight".
// Built under `parent` keeping its local placement; returns the panel's root. Starts transparent.
engine::GameObject& GameLost(engine::GameObject& parent);
// The result panel: texts, star count, the three earned stars and their backs, the next-level
// button. Built under `parent` keeping its local placement; returns its root. Starts transparent.
engine::GameObject& GameResult(engine::GameObject& parent);

}  // namespace puzzle_scene
