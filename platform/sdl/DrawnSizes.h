// The memory the image textures would need at the size they are drawn: per image, the mip
// chain from the first level at least as large as the largest it has shown on screen.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace engine {

class DrawnSizes {
 public:
  // The image at `path` (`width` x `height` texels) showed `drawnWidth` x `drawnHeight` pixels.
  void Note(const std::string& path, int width, int height, float drawnWidth, float drawnHeight);
  // What every image noted so far would hold at its largest showing.
  std::size_t bytes() const;
  // The largest showing of every image noted, in whole pixels: "WIDTH HEIGHT FILE" lines.
  std::string Table() const;

 private:
  struct Entry {
    int width = 0, height = 0;
    float drawnWidth = 0, drawnHeight = 0;
  };
  std::map<std::string, Entry, std::less<>> byPath_;
};

}  // namespace engine
