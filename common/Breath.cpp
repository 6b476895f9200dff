// One breath of a picture's scale.
#include "common/Breath.h"

// Widens the scale step by step, then narrows it again, waiting after each step. Width alone ends
// both halves, so widen must be above zero; height just follows along.
engine::Routine Breath(engine::Transform* transform, BreathShape shape) {
  engine::Transform& t = *transform;
  const float x0 = t.localScale.x, y0 = t.localScale.y;
  const float x1 = x0 + shape.widen;
  const float dx = (x1 - x0) / shape.steps, dy = shape.heighten;
  float x = x0, y = y0;
  for (bool growing = true; growing;) {
    x += dx;
    if (x > x1) {
      x = x1;
      growing = false;
    }
    y += dy;
    t.localScale = {x, y, 1};
    co_await engine::Seconds{shape.growWait};
  }
  for (bool shrinking = true; shrinking;) {
    x -= dx;
    if (x < x0) {
      x = x0;
      shrinking = false;
    }
    y -= dy;
    t.localScale = {x, y, 1};
    co_await engine::Seconds{shape.shrinkWait};
  }
  // Height is not clamped on the way, so this restores it exactly.
  t.localScale = {x0, y0, 1};
}
