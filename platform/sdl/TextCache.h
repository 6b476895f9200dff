// Texts rendered by SDL2_ttf into white textures, cached by content, pixel size and layout.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The font file cannot be opened.
struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TextCache {
 public:
  // Opens the font; throws FontError when it cannot be read.
  explicit TextCache(const FontFile& font);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text in white at `pixelSize`, lines wrapped at `wrapWidth` pixels (0: only at line
  // breaks) and aligned 0 left, 1 centre, 2 right; null for an empty text. The colour is
  // applied when drawing, so one texture serves every colour and fade.
  const GlTexture* Get(const std::string& text, int pixelSize, int wrapWidth, int align, bool bold);
  // The pixel size of the text as Get would draw it, without making a texture (0 x 0 for an
  // empty text); and whether the font has a glyph for every character of it.
  struct Extent {
    int width = 0, height = 0;
  };
  Extent Measure(const std::string& text, int pixelSize, int wrapWidth, bool bold);
  bool Covers(const std::string& text) const;
  // Ends a frame: textures unused for a while are freed (counters change every move).
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, int, int, bool>;
  struct Entry {
    GlTexture texture;
    long lastUsed = 0;
  };
  TTF_Font* font_ = nullptr;
  std::map<Key, Entry, std::less<>> entries_;  // transparent: a hit copies no text
  long frame_ = 0;
};

}  // namespace engine
