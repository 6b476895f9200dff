// Sprite textures loaded from their PNG files once, by path; plus the built-in textures.
#pragma once

#include <map>
#include <string>

#include "platform/sdl/GlTexture.h"

namespace engine {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of an image file (premultiplied, mipmapped, repeating). A file that cannot be
  // read is reported once and drawn plain white.
  const GlTexture& ForPath(const std::string& path);
  // One white pixel: plain coloured quads and sprites made in code.
  const GlTexture& White() const { return white_; }
  // A soft round spot: particles without a sprite.
  const GlTexture& Spot() const { return spot_; }

 private:
  std::map<std::string, GlTexture> byPath_;
  GlTexture white_, spot_;
};

}  // namespace engine
