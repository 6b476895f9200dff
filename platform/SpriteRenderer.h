// Draws a sprite in the world at its object's transform.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  enum class DrawMode { Simple, Tiled };

  SpritePtr sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};  // drawn size in world units when tiled
};

}  // namespace engine
