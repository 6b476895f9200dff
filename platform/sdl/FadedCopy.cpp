// A kept frame shown darkened: one triangle over the viewport, one texel fetched a pixel.
#include "platform/sdl/FadedCopy.h"

#include <GLES3/gl3.h>

#include "platform/sdl/GlProgram.h"

namespace engine {

namespace {

// A triangle that covers the viewport, from the vertex index alone.
const char* kVertex = R"(#version 300 es
void main() {
  gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1), 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uImage;
uniform float uFade;
out vec4 color;
void main() { color = vec4(texelFetch(uImage, ivec2(gl_FragCoord.xy), 0).rgb * uFade, 1.0); }
)";

}  // namespace

FadedCopy::FadedCopy() : program_(std::make_unique<GlProgram>(kVertex, kFragment)) {
  image_ = program_->Uniform("uImage");
  fade_ = program_->Uniform("uFade");
  glGenVertexArrays(1, &vao_);
}

FadedCopy::~FadedCopy() { glDeleteVertexArrays(1, &vao_); }

void FadedCopy::Show(unsigned texture, float fade) const {
  program_->Use();
  glUniform1i(image_, 0);
  glUniform1f(fade_, fade);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace engine
