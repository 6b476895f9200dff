// Pointer hit areas: box and mesh colliders, hit by rays from the camera.
#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/Mesh.h"

namespace engine {

class Scene;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Collider : public Component {
 public:
  // Distance along the ray to the nearest hit, if any (both faces count).
  virtual std::optional<float> Raycast(const Ray& ray) const = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  std::optional<float> Raycast(const Ray& ray) const override;
};

class MeshCollider : public Collider {
 public:
  MeshPtr sharedMesh;
  std::optional<float> Raycast(const Ray& ray) const override;
};

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
};

struct Physics {
  // Nearest enabled collider of an active object hit by the ray.
  static std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray);
};

}  // namespace engine
