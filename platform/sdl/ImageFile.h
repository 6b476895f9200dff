// An image file read into premultiplied RGBA pixels (on any thread).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ImagePixels {
  std::vector<std::uint8_t> pixels;  // premultiplied RGBA, rows top-down
  int width = 0, height = 0;
};

// Reads and decodes `path` with SDL2_image; false, with the reason in IMG_GetError() (of the
// calling thread), when it cannot.
bool ReadImage(const std::string& path, ImagePixels& out);

}  // namespace engine
