// The image textures' memory at the size they are drawn.
#include "platform/sdl/DrawnSizes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Keeps one entry per image path, whose drawn width and height grow separately and so may come
// from different showings, and derives the mip chain memory and the size list from those entries.
void DrawnSizes::Note(const std::string& path, int width, int height, float drawnWidth, float drawnHeight) {
  auto [it, added] = byPath_.try_emplace(path);
  Entry& e = it->second;
  e.width = width, e.height = height;
  e.drawnWidth = std::max(e.drawnWidth, drawnWidth);
  e.drawnHeight = std::max(e.drawnHeight, drawnHeight);
}

std::size_t DrawnSizes::bytes() const {
  std::size_t total = 0;
  for (const auto& [path, e] : byPath_) {
    int w = e.width, h = e.height;
    const int needW = int(std::ceil(e.drawnWidth)), needH = int(std::ceil(e.drawnHeight));
    // Halves only while the next level still covers both needs: 1024 x 512 drawn at 300 x 100
    // stops at 512 x 256, because 256 is narrower than 300.
    while ((w > 1 || h > 1) && std::max(1, w / 2) >= needW && std::max(1, h / 2) >= needH)
      w = std::max(1, w / 2), h = std::max(1, h / 2);
    // A side that reaches 1 stays there, so 4 x 1 sums 4 + 2 + 1 texels, 28 bytes.
    for (;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
      total += std::size_t(w) * std::size_t(h) * 4;
      if (w == 1 && h == 1) break;
    }
  }
  return total;
}

std::string DrawnSizes::Table() const {
  std::string out;
  for (const auto& [path, e] : byPath_)
    out += std::to_string(int(std::ceil(e.drawnWidth))) + " " + std::to_string(int(std::ceil(e.drawnHeight))) + " " +
           path + "\n";
  return out;
}

}  // namespace engine
