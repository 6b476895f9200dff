// Texture upload and release.
#include "platform/sdl/GlTexture.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine {

GlTexture GlTexture::Create(const std::uint8_t* premultiplied, int width, int height, bool mipmapped) {
  GlTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, premultiplied);
  const GLint wrap = mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

void GlTexture::Destroy() {
  if (id) glDeleteTextures(1, &id);
  id = 0;
}

void Premultiply(std::uint8_t* p, std::size_t pixelCount) {
  for (std::size_t i = 0; i < pixelCount; ++i, p += 4) {
    const unsigned a = p[3];
    p[0] = std::uint8_t((p[0] * a + 127) / 255);
    p[1] = std::uint8_t((p[1] * a + 127) / 255);
    p[2] = std::uint8_t((p[2] * a + 127) / 255);
  }
}

}  // namespace engine
