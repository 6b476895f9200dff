// The primitive cube mesh.
#include "platform/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Cube() {
  auto mesh = std::make_shared<Mesh>();
  mesh->closed = true;
  // Each face: outward normal and the up direction seen from outside; right = normal × up.
  // Triangles wind clockwise seen from outside, like the game's own quads.
  const struct { Vec3 n, up; } faces[6] = {
      {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
  };
  for (const auto& f : faces) {
    const Vec3 right = glm::cross(f.n, f.up);
    const int base = int(mesh->vertices.size());
    const Vec3 c = f.n * 0.5f;
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Vec2& k : corners) {
      mesh->vertices.push_back(c + right * (0.5f * k.x) + f.up * (0.5f * k.y));
      mesh->normals.push_back(f.n);
      mesh->uv.push_back({(k.x + 1) / 2, (k.y + 1) / 2});
    }
    for (int i : {0, 2, 1, 2, 3, 1}) mesh->triangles.push_back(base + i);
  }
  return mesh;
}

}  // namespace engine
