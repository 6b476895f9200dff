// A fade as one routine: its ramps step once per wait until a reference value passes a bound.
#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

// Where a fade stops: once its reference has risen to the bound, or fallen to it.
struct FadeBound {
  enum class Way { Rises, Falls } way;
  float bound;
  // True once `reference` has reached the bound from its side.
  bool Passed(float reference) const { return way == Way::Rises ? !(reference < bound) : !(reference > bound); }
};

// The fade ends once its reference is at `bound` or above.
inline FadeBound RisesTo(float bound) { return {FadeBound::Way::Rises, bound}; }
// The fade ends once its reference is at `bound` or below.
inline FadeBound FallsTo(float bound) { return {FadeBound::Way::Falls, bound}; }

// While `reference` has not passed `until`: runs `step`, which makes one step of the fade's
// ramps and returns the new reference (an opacity read before or after its step, as the fade
// needs), then waits `seconds` (0: one frame). `reference` is what the first test sees. When
// `abandon` is given and holds before a step, the fade ends there. Await it from a routine.
engine::Routine FadeUntil(FadeBound until, float reference, std::function<float()> step, double seconds = 0,
                          std::function<bool()> abandon = {});

// A fade step for one graphic or sprite: reads its opacity, then makes one ramp step towards
// `target`, and returns the opacity read.
float OpacityThenStep(engine::Graphic& graphic, engine::Color target, int timeMultipier);
float OpacityThenStep(engine::SpriteRenderer& sprite, engine::Color target, int timeMultipier);
