// Ray tests against box and mesh colliders, and the nearest-hit query over a scene.
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace engine {

namespace {
// How far outside a triangle, in barycentric units, a ray still counts as on its edge.
constexpr float kEdgeSlack = 1e-5f;
}  // namespace

std::optional<float> BoxCollider::Raycast(const Ray& ray) const {
  const Mat4 m = glm::scale(glm::translate(transform().WorldMatrix(), center), size);
  if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
  const Mat4 inv = glm::inverse(m);
  // In the box's unit space the ray keeps its parameter, so t stays a world distance.
  const Vec3 o(inv * glm::vec4(ray.origin, 1));
  const Vec3 d(inv * glm::vec4(ray.direction, 0));
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  for (int a = 0; a < 3; ++a) {
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < -0.5f || o[a] > 0.5f) return std::nullopt;
      continue;
    }
    float t1 = (-0.5f - o[a]) / d[a], t2 = (0.5f - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  if (tmin < 0) return std::nullopt;  // starts inside or behind
  return tmin;
}

std::optional<float> MeshCollider::Raycast(const Ray& ray) const {
  if (!sharedMesh) return std::nullopt;
  const Mat4 m = transform().WorldMatrix();
  const auto& v = sharedMesh->vertices;
  const auto& tri = sharedMesh->triangles;
  std::optional<float> best;
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    const int a = tri[i], b = tri[i + 1], c = tri[i + 2];
    const int n = int(v.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    const Vec3 p0(m * glm::vec4(v[a], 1)), p1(m * glm::vec4(v[b], 1)), p2(m * glm::vec4(v[c], 1));
    // Möller–Trumbore, both faces. The barycentric tests allow a rounding's width beyond the
    // edges, so a ray along an edge two triangles share (a quad's seam) hits at least one.
    const Vec3 e1 = p1 - p0, e2 = p2 - p0;
    const Vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    const float inv = 1.0f / det;
    const Vec3 s = ray.origin - p0;
    const float u = glm::dot(s, p) * inv;
    if (u < -kEdgeSlack || u > 1 + kEdgeSlack) continue;
    const Vec3 q = glm::cross(s, e1);
    const float w = glm::dot(ray.direction, q) * inv;
    if (w < -kEdgeSlack || u + w > 1 + kEdgeSlack) continue;
    const float t = glm::dot(e2, q) * inv;
    if (t >= 0 && (!best || t < *best)) best = t;
  }
  return best;
}

std::optional<RaycastHit> Physics::Raycast(const Scene& scene, const Ray& ray) {
  std::optional<RaycastHit> best;
  for (GameObject* o : scene.Objects()) {
    if (!o->activeInHierarchy()) continue;
    for (Collider* c : o->GetComponents<Collider>()) {
      if (!c->enabled()) continue;
      if (auto t = c->Raycast(ray); t && (!best || *t < best->distance)) best = RaycastHit{c, *t};
    }
  }
  return best;
}

}  // namespace engine
