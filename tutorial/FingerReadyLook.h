// The solid tutorial finger over its faint form, shown only as the form's fade-in ends.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Graphic;
class SpriteRenderer;
}  // namespace engine

class FingerReadyLook : public engine::Component {
 public:
  // The faded form: a world sprite or a canvas image, whichever the finger is.
  engine::SpriteRenderer* worldForm = nullptr;
  engine::Graphic* canvasForm = nullptr;

  // Colours this object's sprite or image from the form's opacity: clear below 0.89, in full
  // from 0.9, where the form's fade-in ends and the cell or button it points at opens.
  void Update() override;
  // The solid finger's opacity for a form of opacity `alpha`.
  static float SolidAlpha(float alpha);
};
