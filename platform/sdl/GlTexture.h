// An OpenGL ES texture made from premultiplied RGBA pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct GlTexture {
  unsigned id = 0;  // 0: none
  int width = 0, height = 0;

  // Uploads `premultiplied` (rows top-down, width * height * 4 bytes). Mipmapped textures
  // repeat (tiled sprites); others clamp (text).
  static GlTexture Create(const std::uint8_t* premultiplied, int width, int height, bool mipmapped);
  // Frees the texture, if any.
  void Destroy();
};

// Converts straight-alpha RGBA pixels to premultiplied ones, in place.
void Premultiply(std::uint8_t* rgba, std::size_t pixelCount);

}  // namespace engine
