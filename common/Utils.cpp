// Colour ramps.
#include "common/Utils.h"

#include <algorithm>

#include "platform/Engine.h"

// Moves a colour towards its target by a share of the remaining distance, the fixed time step
// times the multiplier. Below a share of 1 the steps keep shrinking: at 0.1, alpha going from 0 to
// 1 reads 0.1, 0.19, 0.271. SetFinalColor therefore exists to land on the target exactly.
Utils::Color Utils::Step(Color c, Color target, int timeMultipier) {
  const float t = std::clamp(float(engine::Time::fixedDeltaTime() * float(timeMultipier)), 0.0f, 1.0f);
  return {c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t,
          c.a + (target.a - c.a) * t};
}

void Utils::ColorizeMaskableGraphic(Color targetColor, engine::Graphic* graphic, int timeMultipier) {
  graphic->color = Step(graphic->color, targetColor, timeMultipier);
}

void Utils::ColorizeSprite(Color targetColor, engine::SpriteRenderer* sprite, int timeMultipier) {
  sprite->color = Step(sprite->color, targetColor, timeMultipier);
}

void Utils::ColorizeMaskableGraphics(Color targetColor, const std::vector<engine::Graphic*>& graphics,
                                     int timeMultipier) {
  for (engine::Graphic* g : graphics) ColorizeMaskableGraphic(targetColor, g, timeMultipier);
}

void Utils::SetFinalColor(Color targetColor, const std::vector<engine::Graphic*>& sprites) {
  for (engine::Graphic* g : sprites) g->color = targetColor;
}
