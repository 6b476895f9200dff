// Quad batching over one streamed vertex buffer and a fixed index buffer; a draw samples up to
// kUnits textures, each quad naming its own.
#include "platform/sdl/QuadBatch.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/FrameRecorder.h"
#include "platform/sdl/GlProgram.h"

namespace engine {

namespace {

// Gathers coloured, textured quads on the CPU and draws them together, in the order they were
// added. Begin draws what is pending and sets the transform; Add skips off-screen quads, finds a
// unit for the texture and appends four vertices; Flush uploads, binds the textures and draws. Add
// flushes by itself when the buffer is full or a new texture finds no free unit. Quads still
// pending after the last Add need a Flush to appear.
constexpr std::size_t kMaxQuads = 8192;  // 32768 vertices fit 16-bit indices

// The unit travels as a float like the other attributes; adding 0.5 before the cast rounds it, and
// `flat` keeps it from being interpolated.
const char* kVertex = R"(#version 300 es
uniform mat4 uToClip;
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
in float aUnit;
out vec2 vUv;
out vec4 vColor;
flat out int vUnit;
void main() {
  vUv = aUv;
  vUnit = int(aUnit + 0.5);
  vColor = aColor;
  gl_Position = uToClip * vec4(aPos, 1.0);
})";

// What both fragment shaders declare.
#define PILLARS_QUAD_FRAGMENT_HEAD \
  "#version 300 es\n"             \
  "precision mediump float;\n"    \
  "uniform sampler2D uTexture[8];\n" \
  "in vec2 vUv;\n"                \
  "in vec4 vColor;\n"             \
  "flat in int vUnit;\n"          \
  "out vec4 outColor;\n"

// Three tests reach any of the eight samplers: unit 5 fails < 4, passes < 6 and fails == 4, so it
// reads uTexture[5].
const char* kFragment = PILLARS_QUAD_FRAGMENT_HEAD R"(
void main() {
  // Constant indices only (GLSL ES 3.0); a quad's fragments all take the same branch.
  vec4 t;
  if (vUnit < 4) {
    if (vUnit < 2) t = vUnit == 0 ? texture(uTexture[0], vUv) : texture(uTexture[1], vUv);
    else t = vUnit == 2 ? texture(uTexture[2], vUv) : texture(uTexture[3], vUv);
  } else {
    if (vUnit < 6) t = vUnit == 4 ? texture(uTexture[4], vUv) : texture(uTexture[5], vUv);
    else t = vUnit == 6 ? texture(uTexture[6], vUv) : texture(uTexture[7], vUv);
  }
  outColor = t * vColor;
})";

// One texture a draw: no branches.
const char* kOneFragment = PILLARS_QUAD_FRAGMENT_HEAD "void main() { outColor = texture(uTexture[0], vUv) * vColor; }\n";

}  // namespace

// A count outside 1 to kUnits becomes kUnits. The shader choice reads units_, so the class must
// declare units_ before program_.
QuadBatch::QuadBatch(int units)
    : units_(units < 1 || units > kUnits ? kUnits : units),
      program_(std::make_unique<GlProgram>(kVertex, units_ == 1 ? kOneFragment : kFragment)) {
  toClip_ = program_->Uniform("uToClip");
  texture_ = program_->Uniform("uTexture[0]");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array stores this binding, so it must be bound at this point, and Flush need not
  // bind the index buffer again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (std::size_t q = 0; q < kMaxQuads; ++q) {
    // Quad q owns vertices 4q to 4q + 3, split along the diagonal from corner 0 to 2: quad 1 gives
    // 4, 5, 6 and 4, 6, 7. The last index is 8191 * 4 + 3 = 32767.
    const auto b = std::uint16_t(q * 4);
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(std::uint16_t(b + i));
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
  const auto attrib = [&](const char* name, int count, std::size_t offset) {
    const int loc = program_->Attribute(name);
    if (loc < 0) return;
    glEnableVertexAttribArray(GLuint(loc));
    glVertexAttribPointer(GLuint(loc), count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attrib("aPos", 3, offsetof(Vertex, x));
  attrib("aUv", 2, offsetof(Vertex, u));
  attrib("aColor", 4, offsetof(Vertex, r));
  attrib("aUnit", 1, offsetof(Vertex, unit));
  glBindVertexArray(0);
  vertices_.reserve(1024);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const Mat4& toClip) {
  // Quads already added belong to the old matrix, so they are drawn before it is replaced.
  Flush();
  program_->Use();
  toClipMatrix_ = toClip;
  glUniformMatrix4fv(toClip_, 1, GL_FALSE, glm::value_ptr(toClip));
  const GLint units[kUnits] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Sampler k reads texture unit k, which is where Flush binds textures_[k].
  glUniform1iv(texture_, kUnits, units);
}

namespace {
// True when all four corners lie beyond one edge of the clip volume: the quad is off screen.
bool OffScreen(const Mat4& toClip, const Vec3 corners[4]) {
  glm::vec4 clip[4];
  for (int i = 0; i < 4; ++i) clip[i] = toClip * glm::vec4(corners[i], 1);
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      bool allOut = true;
      // Comparing with w avoids dividing by it: at w = 2, x = 3 is past the right edge and x = -3
      // past the left. Corners out past different edges do not reject the quad.
      for (const glm::vec4& p : clip) allOut = allOut && side * p[axis] > p.w;
      if (allOut) return true;
    }
  return false;
}
}  // namespace

void QuadBatch::Add(unsigned texture, const Vec3 corners[4], const Vec2 uv[4], const Color& c) {
  if (OffScreen(toClipMatrix_, corners)) return;
  // Comes before the unit is chosen, because a flush also empties the list of bound textures.
  if (vertices_.size() >= kMaxQuads * 4) Flush();
  int unit = 0;
  while (unit < bound_ && textures_[unit] != texture) ++unit;
  if (unit == bound_) {
    if (bound_ == units_) {
      Flush();
      unit = 0;
    }
    textures_[unit] = texture;
    // With three textures bound and a unit free, the new one takes unit 3 and bound_ becomes 4;
    // after the flush above it takes unit 0 and bound_ becomes 1.
    bound_ = unit + 1;
  }
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(
        {corners[i].x, corners[i].y, corners[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a, float(unit)});
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  // MeshPass may have switched programs since Begin; the uniforms set there stay with this
  // program.
  program_->Use();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  for (int u = 0; u < bound_; ++u) {
    glActiveTexture(GLenum(GL_TEXTURE0 + u));
    glBindTexture(GL_TEXTURE_2D, textures_[u]);
  }
  glActiveTexture(GL_TEXTURE0);
  // The recorder gets the vertices as a plain run of floats starting at x, so a change to Vertex
  // must be matched in record::kVertexFloats.
  if (auto* r = FrameRecorder::Active())
    r->Draw(record::kQuads, glm::value_ptr(toClipMatrix_), 16, textures_, bound_, &vertices_[0].x,
            vertices_.size() * record::kVertexFloats[record::kQuads]);
  // Six indices for every four vertices: 12 vertices make 3 quads and 18 indices. The null is
  // offset 0 in the index buffer.
  glDrawElements(GL_TRIANGLES, GLsizei(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  vertices_.clear();
  bound_ = 0;
}

}  // namespace engine
