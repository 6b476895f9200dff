// Sprite textures loaded from their PNG files by path, freed when unused; plus the built-in textures.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/Math.h"
#include "platform/sdl/GlTexture.h"
#include "platform/sdl/TextureLimits.h"

namespace engine {

class ImagesAhead;

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of an image file (premultiplied, mipmapped, repeating). A file that cannot be
  // read is reported once and drawn plain white. A first load keeps no level above the first
  // one at least as large as the file is drawn (TextureLimits): the rest of the chain is the
  // same, and so is what is sampled.
  const GlTexture& ForPath(const std::string& path);
  // The drawable's size. On a larger one than so far images show larger: those loaded
  // without their largest levels are freed, to load again as large as now drawn.
  void SetScreen(Vec2 screen);
  // An image drawn larger than its reduced texture serves (a screen or state the table of
  // sizes misses): at the frame's end it is freed, to load again whole.
  void Outgrown(const std::string& path);
  // Takes the images `ahead` decodes instead of decoding them again, until the frame ends.
  void DecodedBy(std::shared_ptr<ImagesAhead> ahead) { ahead_ = std::move(ahead); }
  // Ends a frame: textures unused for kKeepFrames are freed.
  void EndFrame();
  // Texture memory held by the image files' textures.
  std::size_t bytes() const;
  // Image files decoded so far.
  long decodes() const { return decodes_; }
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
  TextureLimits limits_;
  std::set<std::string, std::less<>> outgrown_, whole_;  // to load again whole; loaded whole
  long frame_ = 0, decodes_ = 0;
  GlTexture white_, spot_;
  std::shared_ptr<ImagesAhead> ahead_;
};

}  // namespace engine
