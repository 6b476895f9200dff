// Frame recording: textures as uploaded, each frame's clear and draws with GL's state queried.
#include "platform/sdl/FrameRecorder.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

// Turns texture uploads, clears and draws into a stream of tagged records, through the one
// instance that active_ holds between StartFromEnvironment and Stop. Level gives each uploaded
// texture a serial, and Name and Draw refer to textures by it, so an upload has to be recorded
// before the draws that use it. Clear and Draw ask GL for its state at the moment they are called,
// so they belong next to the GL call they describe, with its state already set.
FrameRecorder* FrameRecorder::active_ = nullptr;

namespace {

record::State Queried() {
  record::State s{};
  const auto on = [](GLenum cap) { return std::int32_t(glIsEnabled(cap)); };
  s.blend = on(GL_BLEND), s.depthTest = on(GL_DEPTH_TEST), s.cull = on(GL_CULL_FACE), s.scissor = on(GL_SCISSOR_TEST);
  glGetIntegerv(GL_BLEND_SRC_RGB, &s.blendSrcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &s.blendDstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &s.blendSrcAlpha);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &s.blendDstAlpha);
  glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
  glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
  glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
  glGetIntegerv(GL_SCISSOR_BOX, s.scissorBox);
  glGetIntegerv(GL_VIEWPORT, s.viewport);
  // GL writes booleans as single bytes while the record holds 32-bit fields, so the masks go
  // through a local array and are widened.
  GLboolean mask[4] = {};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  for (int i = 0; i < 4; ++i) s.colorMask[i] = mask[i];
  GLboolean depthMask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  s.depthMask = depthMask;
  return s;
}

std::string ShaderSource(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
  // The length GL reports counts the terminator; returning through c_str drops it, so the recorded
  // size covers the text alone.
  std::string source(std::size_t(length > 0 ? length : 1), '\0');
  glGetShaderSource(shader, GLsizei(source.size()), nullptr, source.data());
  return source.c_str();
}

}  // namespace

void FrameRecorder::StartFromEnvironment() {
  const char* path = std::getenv("PILLARS_RECORD_FRAMES");
  // A second call while recording returns here, before fopen could truncate the file being
  // written.
  if (!path || !*path || active_) return;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::fprintf(stderr, "pillars: cannot record frames to %s\n", path);
    return;
  }
  active_ = new FrameRecorder(f);
  active_->Bytes(record::kMagic, sizeof record::kMagic);
}

void FrameRecorder::Stop() {
  if (!active_) return;
  std::fclose(active_->file_);
  delete active_;
  active_ = nullptr;
}

// Writes only the tag and payload size. The caller must follow with exactly that many bytes, or a
// reader would take the next record's head from the wrong place.
void FrameRecorder::Write(record::Tag tag, std::size_t bytes) {
  const std::uint32_t head[2] = {tag, std::uint32_t(bytes)};
  Bytes(head, sizeof head);
}

void FrameRecorder::Level(int level, int width, int height, bool mipmapped, const std::uint8_t* rgba) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  // Level 0 must come first, as the other levels reuse its serial. If GL name 5 gets serial 1 and
  // level 0 is later uploaded to it again, that upload and its further levels go under serial 2.
  if (level == 0) serialOf_[unsigned(bound)] = ++serials_;
  const record::TextureHead head{serialOf_[unsigned(bound)], mipmapped, level, width, height};
  const std::size_t bytes = std::size_t(width) * height * 4;
  Write(record::kTexture, sizeof head + bytes);
  Bytes(&head, sizeof head);
  Bytes(rgba, bytes);
}

void FrameRecorder::Name(unsigned texture, const std::string& path) {
  const auto it = serialOf_.find(texture);
  // Skips textures without a recorded upload and serials already named; a reused GL name has a new
  // serial and so can be named again.
  if (it == serialOf_.end() || !named_.insert(it->second).second) return;
  Write(record::kName, sizeof it->second + path.size());
  Bytes(&it->second, sizeof it->second);
  Bytes(path.data(), path.size());
}

void FrameRecorder::Program(record::Kind kind) {
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  // Each GL program name is written once, at its first draw.
  if (!programs_.insert(unsigned(program)).second) return;
  GLuint shaders[2] = {0, 0};
  GLsizei count = 0;
  // GlProgram deletes its shaders after linking, but GL keeps them while they are attached, so
  // their sources can still be read here.
  glGetAttachedShaders(GLuint(program), 2, &count, shaders);
  std::string vertex, fragment;
  for (GLsizei i = 0; i < count; ++i) {
    GLint type = 0;
    glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
    (type == GL_VERTEX_SHADER ? vertex : fragment) = ShaderSource(shaders[i]);
  }
  const std::uint32_t head[2] = {kind, std::uint32_t(vertex.size())};
  Write(record::kProgram, sizeof head + vertex.size() + fragment.size());
  Bytes(head, sizeof head);
  Bytes(vertex.data(), vertex.size());
  Bytes(fragment.data(), fragment.size());
}

void FrameRecorder::Clear() {
  record::ClearHead head{Queried(), {}, 1};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, head.color);
  glGetFloatv(GL_DEPTH_CLEAR_VALUE, &head.depth);
  Write(record::kClear, sizeof head);
  Bytes(&head, sizeof head);
}

void FrameRecorder::Draw(record::Kind kind, const float* uniforms, std::size_t uniformFloats, const unsigned* textures,
                         int textureCount, const float* vertices, std::size_t vertexFloats) {
  // Comes before the draw's own record, so the program's sources precede the first draw that needs
  // them.
  Program(kind);
  const record::DrawHead head{Queried(), kind, std::uint32_t(uniformFloats), std::uint32_t(textureCount),
                              std::uint32_t(vertexFloats)};
  std::vector<std::uint32_t> serials;
  for (int i = 0; i < textureCount; ++i) serials.push_back(serialOf_[textures[i]]);
  // With 16 uniform floats, 60 vertex floats and one texture, the payload after the head is 76 * 4
  // + 4 = 308 bytes.
  Write(record::kDraw, sizeof head + (uniformFloats + vertexFloats) * sizeof(float) + serials.size() * 4);
  Bytes(&head, sizeof head);
  Bytes(uniforms, uniformFloats * sizeof(float));
  Bytes(serials.data(), serials.size() * 4);
  Bytes(vertices, vertexFloats * sizeof(float));
}

void FrameRecorder::EndFrame() { Write(record::kFrameEnd, 0); }

}  // namespace engine
