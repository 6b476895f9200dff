// Mipmap chains made on the CPU, as the GPU's filter would make them.
#include "platform/sdl/ImageLevels.h"

#include <utility>

#include "platform/sdl/GlTexture.h"

namespace engine {

ImageLevels LevelsOf(ImagePixels image, TextureLimits::Size need) {
  ImageLevels out;
  out.fileWidth = image.width;
  out.fileHeight = image.height;
  int w = image.width, h = image.height;
  std::vector<std::uint8_t> pixels = std::move(image.pixels);
  // A level at least as large as the image shows along each side is all that a GPU's level
  // choice can reach, however the image is turned; each level dropped above it is halved as
  // the chain halves it, so the levels below are the whole chain's.
  while (need.width > 0 && w % 2 == 0 && h % 2 == 0 && w / 2 >= need.width && h / 2 >= need.height) {
    int nw, nh;
    pixels = HalfLevel(pixels.data(), w, h, nw, nh);
    w = nw, h = nh;
  }
  out.opaque = true;
  for (std::size_t i = 3; i < pixels.size() && out.opaque; i += 4) out.opaque = pixels[i] == 255;
  out.levels.push_back({std::move(pixels), w, h});
  while (w > 1 || h > 1) {
    int nw, nh;
    std::vector<std::uint8_t> next = HalfLevel(out.levels.back().pixels.data(), w, h, nw, nh);
    out.levels.push_back({std::move(next), nw, nh});
    w = nw, h = nh;
  }
  return out;
}

bool ReadLevels(const std::string& path, TextureLimits::Size need, ImageLevels& out) {
  ImagePixels image;
  if (!ReadImage(path, image)) return false;
  out = LevelsOf(std::move(image), need);
  return true;
}

}  // namespace engine
