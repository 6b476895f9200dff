// Colour ramps: one geometric step of a colour towards a target, and setting it exactly.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

class Utils {
 public:
  Utils() = delete;
  using Color = engine::Color;

  // One step of the graphic's colour towards the target: t = Δ × multiplier, clamped to 0..1.
  static void ColorizeMaskableGraphic(Color targetColor, engine::Graphic* graphic, int timeMultipier);
  // One step of the sprite renderer's colour towards the target.
  static void ColorizeSprite(Color targetColor, engine::SpriteRenderer* sprite, int timeMultipier);
  // ColorizeMaskableGraphic on each element, in list order.
  static void ColorizeMaskableGraphics(Color targetColor, const std::vector<engine::Graphic*>& graphics,
                                       int timeMultipier);
  // Sets each element's colour to the target, in list order.
  static void SetFinalColor(Color targetColor, const std::vector<engine::Graphic*>& sprites);

  // The colour one step of multiplier m moves `current` to (Δ is the engine's fixed step).
  static Color Step(Color current, Color target, int timeMultipier);
};
