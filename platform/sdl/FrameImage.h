// A rendered frame read back from the GPU: RGBA pixels, rows from the bottom up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 at the bottom

  struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
  };
  // The pixel at (x, y), origin bottom-left like screen points; black outside the image.
  Pixel At(int x, int y) const;
  // Writes a PNG (top row first, opaque); returns "" on success, else what failed.
  std::string SavePng(const std::string& path) const;
};

}  // namespace engine
