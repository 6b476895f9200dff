// Sprite textures loaded from their PNG files by path, freed when unused; plus the built-in textures.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sdl/GlTexture.h"

namespace engine {

class ImagesAhead;

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of an image file (premultiplied, mipmapped, repeating). A file that cannot be
  // read is reported once and drawn plain white. A first load with `largestDrawn` pixels keeps
  // no level above the first one of at least that size: the rest of the chain is the same.
  const GlTexture& ForPath(const std::string& path, int largestDrawn = 0);
  // Takes the images `ahead` decodes instead of decoding them again, until the frame ends.
  void DecodedBy(std::shared_ptr<ImagesAhead> ahead) { ahead_ = std::move(ahead); }
  // Ends a frame: textures unused for kKeepFrames are freed.
  void EndFrame();
  // Texture memory held by the image files' textures.
  std::size_t bytes() const;
  static constexpr long kKeepFrames = 300;  // ten seconds at 30 frames a second
  // One white pixel: plain coloured quads and sprites made in code.
  const GlTexture& White() const { return white_; }
  // A soft round spot: particles without a sprite.
  const GlTexture& Spot() const { return spot_; }

 private:
  struct Entry {
    GlTexture texture;
    long lastUsed = 0;
  };
  std::map<std::string, Entry, std::less<>> byPath_;
  long frame_ = 0;
  GlTexture white_, spot_;
  std::shared_ptr<ImagesAhead> ahead_;
};

}  // namespace engine
