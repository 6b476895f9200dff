// Mesh drawing: triangles expanded into one streamed buffer with per-corner normals.
#include "platform/sdl/MeshPass.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Mesh.h"
#include "platform/sdl/FrameRecorder.h"
#include "platform/sdl/GlProgram.h"

namespace engine {

namespace {

// Draws one mesh at a time, lit per fragment by a single directional light plus ambient. Draw
// expands the indexed triangles into `scratch_`, six floats a corner, streams them to the one
// vertex buffer and sets every uniform again. The constructor sets up the program, the uniform
// locations and the attribute layout that Draw relies on, so the two must agree on those six
// floats. While a FrameRecorder is active, Record hands it the same uniforms and vertices just
// before the GL draw.
const char* kVertex = R"(#version 300 es
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
in vec3 aPos;
in vec3 aNormal;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vNormal = uNormal * aNormal;
  vWorld = (uModel * vec4(aPos, 1.0)).xyz;
  gl_Position = uMvp * vec4(aPos, 1.0);
})";

// Normals are turned towards the viewer, so faces wound either way are lit alike.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
uniform vec3 uLight;
uniform vec3 uEye;
uniform float uAmbient;
in vec3 vNormal;
in vec3 vWorld;
out vec4 outColor;
void main() {
  vec3 n = normalize(vNormal);
  if (dot(n, uEye - vWorld) < 0.0) n = -n;
  float lambert = max(dot(n, -uLight), 0.0);
  outColor = vec4(uColor.rgb * (uAmbient + (1.0 - uAmbient) * lambert), 1.0);
})";

}  // namespace

// Nearly unit length as written (0.09 + 0.16 + 0.75); normalised because the shader uses uLight in
// its dot product as it comes.
Vec3 MeshPass::LightDirection() { return glm::normalize(Vec3(0.3f, -0.4f, 0.866f)); }

MeshPass::MeshPass() : program_(std::make_unique<GlProgram>(kVertex, kFragment)) {
  mvp_ = program_->Uniform("uMvp");
  model_ = program_->Uniform("uModel");
  normal_ = program_->Uniform("uNormal");
  color_ = program_->Uniform("uColor");
  light_ = program_->Uniform("uLight");
  ambient_ = program_->Uniform("uAmbient");
  eye_ = program_->Uniform("uEye");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const int pos = program_->Attribute("aPos"), nrm = program_->Attribute("aNormal");
  glEnableVertexAttribArray(GLuint(pos));
  // A corner is 24 bytes: position at 0, normal at 12. The call also stores the currently bound
  // array buffer in the vertex array, so vbo_ must be bound before it.
  glVertexAttribPointer(GLuint(pos), 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(GLuint(nrm));
  glVertexAttribPointer(GLuint(nrm), 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

MeshPass::~MeshPass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void MeshPass::Draw(const Mesh& mesh, const Mat4& world, const Mat4& viewProjection, const Vec3& eye,
                    const Color& color) {
  // Meshes may be rebuilt between frames, so their triangles are streamed every frame.
  scratch_.clear();
  const auto& v = mesh.vertices;
  // Stored normals count only when there is one for each vertex; otherwise every corner takes its
  // triangle's face normal and the mesh is shaded flat.
  const bool hasNormals = mesh.normals.size() == v.size();
  // One or two leftover indices are ignored: with 7 of them, t takes 0 and 3 only.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int i[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    bool valid = true;
    for (int k : i) valid = valid && k >= 0 && std::size_t(k) < v.size();
    // One index out of range drops the whole triangle, so the reads of v below stay inside the
    // array.
    if (!valid) continue;
    // Left unnormalised, since the fragment shader normalises what it receives.
    const Vec3 face = glm::cross(v[i[1]] - v[i[0]], v[i[2]] - v[i[0]]);
    for (int k : i) {
      const Vec3 n = hasNormals ? mesh.normals[k] : face;
      scratch_.insert(scratch_.end(), {v[k].x, v[k].y, v[k].z, n.x, n.y, n.z});
    }
  }
  if (scratch_.empty()) return;
  program_->Use();
  const Mat4 mvp = viewProjection * world;
  // The inverse transpose keeps normals perpendicular under uneven scaling: a world scale of (2,
  // 1, 1) halves a normal's x instead of doubling it.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
  if (mesh.closed) {
    // Back faces are hidden behind the front ones; a mirroring transform turns the winding.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The sign comes from the whole mvp, so a flip in the view or projection counts like one in
    // `world`, and two flips cancel out.
    glFrontFace(glm::determinant(mvp) < 0 ? GL_CCW : GL_CW);
  } else {
    // An open mesh can be seen from behind, so both sides are drawn.
    glDisable(GL_CULL_FACE);
  }
  glUniformMatrix4fv(mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(world));
  glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(color_, color.r, color.g, color.b, color.a);
  const Vec3 light = LightDirection();
  glUniform3f(light_, light.x, light.y, light.z);
  glUniform3f(eye_, eye.x, eye.y, eye.z);
  glUniform1f(ambient_, kAmbient);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STREAM_DRAW);
  if (auto* r = FrameRecorder::Active()) Record(*r, mvp, world, normal, color, eye);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(scratch_.size() / 6));
  glBindVertexArray(0);
  // Culling is global GL state that QuadBatch does not set; left on, it could remove quads by
  // their winding.
  glDisable(GL_CULL_FACE);
}

// Packs the uniforms into one flat array in a fixed order: mvp (16), world (16), normal (9), then
// colour, light, eye and ambient (11), 52 floats in all.
void MeshPass::Record(FrameRecorder& r, const Mat4& mvp, const Mat4& world, const glm::mat3& normal, const Color& color,
                      const Vec3& eye) const {
  std::vector<float> u;
  u.reserve(record::kMeshUniformFloats);
  const Vec3 light = LightDirection();
  for (const float* p : {glm::value_ptr(mvp), glm::value_ptr(world)}) u.insert(u.end(), p, p + 16);
  u.insert(u.end(), glm::value_ptr(normal), glm::value_ptr(normal) + 9);
  u.insert(u.end(), {color.r, color.g, color.b, color.a, light.x, light.y, light.z, eye.x, eye.y, eye.z, kAmbient});
  r.Draw(record::kMesh, u.data(), u.size(), nullptr, 0, scratch_.data(), scratch_.size());
}

}  // namespace engine
