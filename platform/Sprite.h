// An image resource: name, file, pixel size; 100 pixels per world unit.
#pragma once

#include <memory>
#include <string>

#include "platform/Math.h"

namespace engine {

struct Sprite {
  std::string name;  // file stem
  std::string path;  // PNG file; "" for a sprite made in code
  int width = 0;     // pixels
  int height = 0;
  float pixelsPerUnit = 100;
  // Size in world units.
  Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// A sprite a scene will show later. A kept one stays loaded while its scene lasts; the others
// load while the screen is covered and go when unused, as any image.
struct SpritePreload {
  SpritePtr sprite;
  bool kept = true;
};

}  // namespace engine
