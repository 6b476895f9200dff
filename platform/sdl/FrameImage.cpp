// Pixel access and PNG output for frames read back from the GPU.
#include "platform/sdl/FrameImage.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

FrameImage::Pixel FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

std::string FrameImage::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * height * 4) return "empty image";
  // PNG rows run top-down; the frame is stored bottom-up. Alpha is forced opaque: the frame
  // buffer's alpha is a by-product of blending, not transparency.
  std::vector<std::uint8_t> flipped(rgba.size());
  const std::size_t row = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = &rgba[std::size_t(height - 1 - y) * row];
    std::uint8_t* dst = &flipped[std::size_t(y) * row];
    for (std::size_t i = 0; i < row; i += 4) {
      dst[i] = src[i], dst[i + 1] = src[i + 1], dst[i + 2] = src[i + 2], dst[i + 3] = 255;
    }
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), width, height, 32, int(row),
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return std::string("cannot make a surface: ") + SDL_GetError();
  const int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) return "cannot write " + path + ": " + IMG_GetError();
  return "";
}

}  // namespace engine
