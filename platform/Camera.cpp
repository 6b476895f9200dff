// Perspective camera maths for a left-handed world (the camera looks along its local +z).
#include "platform/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/TreeVersion.h"

namespace engine {

namespace {
// The first enabled camera on an active object of the scene, in creation order.
Camera* FirstCamera(const Scene& scene) {
  for (GameObject* o : scene.Objects())
    if (o->activeInHierarchy())
      for (Camera* c : o->GetComponents<Camera>())
        if (c->enabled()) return c;
  return nullptr;
}

// A camera of the loaded scene wins over one in surviving(), which is searched only when the scene
// has none.
Camera* FindMain(Engine& e) {
  if (e.HasScene())
    if (Camera* c = FirstCamera(e.scene())) return c;
  return FirstCamera(e.surviving());
}

// The last answer, kept while the scene trees stay as they were.
struct MainCache {
  const Engine* engine = nullptr;
  std::uint64_t version = 0;
  Camera* camera = nullptr;
};
}  // namespace

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& e = Engine::Current();
  static MainCache cache;
  // Either key can go stale: another engine may be current, or the trees may have changed, for
  // example through SetEnabled. A null answer is kept too, so a scene without a camera is not
  // searched again until the version moves.
  if (cache.engine != &e || cache.version != TreeVersion::Current()) {
    cache.camera = FindMain(e);
    cache.engine = &e;
    cache.version = TreeVersion::Current();
  }
  return cache.camera;
}

Mat4 Camera::ViewMatrix() const {
  // The pose is built from position and rotation only, so a scale on the camera's object does not
  // distort the view.
  const Mat4 pose = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

float Camera::FieldOfViewFor(float aspect) const {
  if (fitAspect <= 0 || aspect <= 0 || aspect >= fitAspect) return fieldOfView;
  // The tangent of the half angle grows by fitAspect / aspect, which holds the visible width
  // constant. With 60 degrees, fitAspect 1 and aspect 0.5, tan 30 = 0.577 doubles to 1.155, giving
  // about 98 degrees.
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f) * fitAspect / aspect;
  return glm::degrees(2 * std::atan(t));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(FieldOfViewFor(aspect)), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vec2 screen, Vec2 screenSize) const {
  const float aspect = screenSize.x / screenSize.y;
  const float t = std::tan(glm::radians(FieldOfViewFor(aspect)) * 0.5f);
  // Maps pixels from 0..size to -1..1, so (540, 960) on a 1080 x 1920 screen becomes (0, 0) and
  // the ray runs straight along the camera's forward axis.
  const Vec2 ndc = screen / screenSize * 2.0f - 1.0f;
  const Vec3 local(ndc.x * t * aspect, ndc.y * t, 1);
  return {transform().position(), glm::normalize(transform().rotation() * local)};
}

// The reverse of ScreenPointToRay, with the same widened field of view. The point must lie in
// front of the camera, because local.z is the divisor.
Vec2 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const {
  const float aspect = screenSize.x / screenSize.y;
  const float t = std::tan(glm::radians(FieldOfViewFor(aspect)) * 0.5f);
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const Vec2 ndc(local.x / (local.z * t * aspect), local.y / (local.z * t));
  return (ndc + 1.0f) * 0.5f * screenSize;
}

}  // namespace engine
