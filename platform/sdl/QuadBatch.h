// Batches textured, tinted quads into few draw calls: one per run of up to `units` textures.
#pragma once

#include <memory>
#include <vector>

#include "platform/Math.h"

namespace engine {

class GlProgram;

class QuadBatch {
 public:
  // A draw samples up to `units` textures (1 to kUnits). Software renderers shade every branch
  // of a shader that picks among several, so there one texture a draw costs least.
  explicit QuadBatch(int units = kUnits);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Starts a pass whose corner positions `toClip` maps to clip space.
  void Begin(const Mat4& toClip);
  // Adds a quad: corners counter-clockwise from the bottom-left, their texture coordinates,
  // and a premultiplied tint. Quads draw in the order added; one wholly off screen is dropped.
  void Add(unsigned texture, const Vec3 corners[4], const Vec2 uv[4], const Color& premultipliedTint);
  // Draws what is pending.
  void Flush();

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a, unit;
  };

 public:
  static constexpr int kUnits = 8;  // textures one draw samples at most (ES 3.0 offers at least 16)

 private:
  int units_ = kUnits;
  std::unique_ptr<GlProgram> program_;
  int toClip_ = -1, texture_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned textures_[kUnits] = {};
  int bound_ = 0;  // textures of the pending quads, in textures_
  Mat4 toClipMatrix_{1};
  std::vector<Vertex> vertices_;
};

}  // namespace engine
