// A perspective camera; the first active one is the main camera.
#pragma once

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  // On a screen narrower than this aspect (width / height) the vertical field of view widens
  // so that the view keeps this aspect's width; 0 keeps the vertical field of view always.
  float fitAspect = 0;
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0.1f, 0.1f, 0.1f, 1};

  // The first active, enabled camera of the current scene, or null.
  static Camera* Main();

  // World to clip space for a screen of this aspect (left-handed view: +z is forward).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // The vertical field of view, in degrees, used on a screen of this aspect.
  float FieldOfViewFor(float aspect) const;
  // Ray from the camera through a screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(Vec2 screen, Vec2 screenSize) const;
  // Screen point (pixels, origin bottom-left) of a world point.
  Vec2 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
};

}  // namespace engine
