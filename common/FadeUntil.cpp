// The fade routine shared by every threshold-stopped fade.
#include "common/FadeUntil.h"

#include "common/Utils.h"


engine::Routine FadeUntil(FadeBound until, float reference, std::function<float()> step, double seconds,
                          std::function<bool()> abandon) {
  while (!until.Passed(reference)) {
    if (abandon && abandon()) co_return;
    reference = step();
    if (seconds > 0)
      co_await engine::Seconds{seconds};
    else
      co_await engine::NextFrame{};
  }
}

float OpacityThenStep(engine::Graphic& graphic, engine::Color target, int timeMultipier) {
  const float r = graphic.color.a;
  Utils::ColorizeMaskableGraphic(target, &graphic, timeMultipier);
  return r;
}

float OpacityThenStep(engine::SpriteRenderer& sprite, engine::Color target, int timeMultipier) {
  const float r = sprite.color.a;
  Utils::ColorizeSprite(target, &sprite, timeMultipier);
  return r;
}
