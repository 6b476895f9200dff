// Shipped sprites and clips loaded by name once, with code-made stand-ins for missing files.
#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Sprite.h"

class Art {
 public:
  Art() = delete;

  // The sprite at a resource path without extension ("Sprites/Star"); a code-made sprite of
  // `fallbackSize` pixels (square) when the file is missing. Cached per resource root.
  static engine::SpritePtr Sprite(const std::string& path, int fallbackSize = 128);
  // The clip at a resource path without extension ("Audio/tap"); null when missing.
  static engine::AudioClipPtr Clip(const std::string& path);
  // The 41 height numbers, index BoardRules::NumberIndex(h) for heights -20 .. 20 ("Sprites/Numbers/-20" ...).
  static const std::vector<engine::SpritePtr>& NumberSprites();
  // Forgets every cached resource (tests that switch resource roots).
  static void Clear();
};
