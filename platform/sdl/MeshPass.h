// Draws opaque meshes with depth testing and one directional light.
#pragma once

#include <memory>
#include <vector>

#include "platform/Math.h"

namespace engine {

class FrameRecorder;
class GlProgram;
struct Mesh;

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // The light travels along this world direction (down and into the board, from the upper left).
  static Vec3 LightDirection();
  static constexpr float kAmbient = 0.4f;

  // Draws one mesh: Lambert shading plus ambient, in the renderer's colour.
  void Draw(const Mesh& mesh, const Mat4& world, const Mat4& viewProjection, const Vec3& cameraPosition,
            const Color& color);

 private:
  void Record(FrameRecorder& r, const Mat4& mvp, const Mat4& world, const glm::mat3& normal, const Color& color,
              const Vec3& eye) const;
  std::unique_ptr<GlProgram> program_;
  int mvp_ = -1, model_ = -1, normal_ = -1, color_ = -1, light_ = -1, ambient_ = -1, eye_ = -1;
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<float> scratch_;
};

}  // namespace engine
