// An OpenGL ES texture made from premultiplied RGBA pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ImageLevels;

struct GlTexture {
  unsigned id = 0;  // 0: none
  int width = 0, height = 0;
  bool opaque = false;  // every texel's alpha is 1
  bool reduced = false;  // made without its source's largest levels
  std::size_t bytes = 0;  // memory held, mipmaps included

  // Uploads `premultiplied` (rows top-down, width * height * 4 bytes). Mipmapped textures
  // repeat (tiled sprites); others clamp (text).
  static GlTexture Create(const std::uint8_t* premultiplied, int width, int height, bool mipmapped);
  // Uploads a chain made ahead (LevelsOf): mipmapped, repeating.
  static GlTexture Create(const ImageLevels& image);
  // Frees the texture, if any.
  void Destroy();
};

// The next smaller level of a mipmap chain (`w` x `h` RGBA to `nw` x `nh`), as the GPU's
// filter makes it.
std::vector<std::uint8_t> HalfLevel(const std::uint8_t* src, int w, int h, int& nw, int& nh);

// Converts straight-alpha RGBA pixels to premultiplied ones, in place.
void Premultiply(std::uint8_t* rgba, std::size_t pixelCount);

}  // namespace engine
