// The level selection's template: one level button.
#pragma once

#include "platform/GameObject.h"

namespace menu_scenes {

// Builds a level button under `parent` (local placement) and returns its root: a clickable
// image with the texts "Number", "Moves", "Level" and the images "Frame", "MovesIcon",
// "Star1" .. "Star3", every node a graphic, all in the playable look.
engine::GameObject& LevelButton(engine::GameObject& parent);

}  // namespace menu_scenes
