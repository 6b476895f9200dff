// The puzzle scene's tutorial templates: the tutorial canvas and the world finger.
#pragma once

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace puzzle_scene {

// The tutorial canvas, a top-level canvas above the playing interface: "Instruction" on
// "InstructionHL", "OkButton" with "OkButtonText", "TutorialArrow" over the current arrow,
// "TutorialFingerForCanvas" at the skip button and "TutorialLevelText". Starts transparent,
// the OK button at 0 x 0 and refusing presses.
engine::GameObject& TutorialCanvas(engine::Scene& scene);
// The world finger: a top-level object whose child sprite "FingerImg" points at cell 2:2 when
// the root stands at (0.15, 0, 0.4) and at cell 2:0 at (-4.2, 0, 0). Starts transparent.
engine::GameObject& TutorialFinger(engine::Scene& scene);

}  // namespace puzzle_scene
