// One breath of a picture: its scale swells and eases back to where it began.
#pragma once

#include "platform/Routine.h"
#include "platform/Transform.h"

// How one breath swells: the width added, reached in `steps` waits, the height added on each of
// them, and the waits while it grows and while it shrinks.
struct BreathShape {
  float widen;
  float steps;
  float heighten;
  double growWait, shrinkWait;
};

// Swells the transform's scale by the shape's width and eases it back to where it was.
engine::Routine Breath(engine::Transform* transform, BreathShape shape);
