// An image made ready to upload, on any thread: its mipmap chain from the largest level a
// screen samples down to 1 x 1, and whether it is opaque.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/ImageFile.h"
#include "platform/sdl/TextureLimits.h"

namespace engine {

struct ImageLevels {
  struct Level {
    std::vector<std::uint8_t> pixels;  // premultiplied RGBA, rows top-down
    int width = 0, height = 0;
  };
  std::vector<Level> levels;  // largest first, each the next one's source
  int fileWidth = 0, fileHeight = 0;  // the image's own size
  bool opaque = false;  // every texel of the largest level has alpha 1
};

// The chain of `image` without the levels above the first one at least as large as `need`
// along each side (none dropped where `need` is unknown). Only even sides are halved, so the
// levels below stay those of the whole image's chain, and so does what a GPU samples.
ImageLevels LevelsOf(ImagePixels image, TextureLimits::Size need);

// Reads `path` (ReadImage) into the levels that `need` keeps; false when it cannot be read.
bool ReadLevels(const std::string& path, TextureLimits::Size need, ImageLevels& out);

}  // namespace engine
