// Text rasterising through SDL2_ttf, one font resized per request.
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <vector>

#include "platform/Log.h"

namespace engine {

namespace {
// Renders each distinct text once with a single shared font and keeps the texture in a map keyed
// by everything that shapes it. Get and Measure set the font's size and style before rendering, so
// neither depends on what the other left behind. EndFrame advances frame_, the clock Get stamps on
// entries, and frees stale ones; a pointer from Get is therefore to be fetched again each frame,
// not stored.
constexpr long kKeepFrames = 90;  // a text unseen for three seconds is freed
}

TextCache::TextCache(const FontFile& font) {
  if (TTF_Init() != 0) throw FontError(std::string("SDL_ttf: ") + TTF_GetError());
  // The size 32 is only a start value, as each render sets its own.
  font_ = TTF_OpenFontIndex(font.path.c_str(), 32, font.index);
  if (!font_) {
    // The message is copied before TTF_Quit, and the library is shut down here because a
    // constructor that throws gets no destructor call.
    const std::string why = TTF_GetError();
    TTF_Quit();
    throw FontError("cannot open font " + font.path + ": " + why);
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) e.texture.Destroy();
  // The font belongs to the library, so it closes before TTF_Quit.
  TTF_CloseFont(font_);
  TTF_Quit();
}

const GlTexture* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, int align, bool bold) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  // Clamped before the lookup, so requests for 1500 and 2000 share one entry.
  if (pixelSize > 1024) pixelSize = 1024;
  if (auto it = entries_.find(std::tie(text, pixelSize, wrapWidth, align, bold)); it != entries_.end()) {
    it->second.lastUsed = frame_;
    // An entry without a texture is a text that failed before: it yields null again with no new
    // attempt and no second log line.
    return it->second.texture.id ? &it->second.texture : nullptr;
  }
  // The entry exists before rendering starts, so a failure below leaves it behind as the record of
  // that failure.
  Entry& e = entries_[Key{text, pixelSize, wrapWidth, align, bold}];
  e.lastUsed = frame_;
  TTF_SetFontSize(font_, pixelSize);
  TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  TTF_SetFontWrappedAlign(font_, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                 : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                              : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 Uint32(wrapWidth > 0 ? wrapWidth : 0));
  if (!s) {
    Debug::Log("render: cannot draw text (" + std::string(TTF_GetError()) + ")");
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return nullptr;
  // White ink: the premultiplied pixel is the coverage in every channel.
  std::vector<std::uint8_t> pixels(std::size_t(argb->w) * argb->h * 4);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, which may exceed width * 4; the output buffer has no such
    // padding.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      // ARGB8888 keeps alpha in the top byte of the 32-bit value: 0x80FFFFFF gives 128 in all four
      // channels.
      const auto a = std::uint8_t(row[x] >> 24);
      std::uint8_t* p = &pixels[(std::size_t(y) * argb->w + x) * 4];
      p[0] = p[1] = p[2] = p[3] = a;
    }
  }
  SDL_UnlockSurface(argb);
  e.texture = GlTexture::Create(pixels.data(), argb->w, argb->h, false);
  SDL_FreeSurface(argb);
  return &e.texture;
}

TextCache::Extent TextCache::Measure(const std::string& text, int pixelSize, int wrapWidth, bool bold) {
  if (text.empty() || pixelSize <= 0) return {};
  TTF_SetFontSize(font_, pixelSize);
  TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  // Measuring rasterises the whole text and drops the surface, and the result is not cached, so
  // repeated calls cost the same again.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 Uint32(wrapWidth > 0 ? wrapWidth : 0));
  if (!s) return {};
  const Extent extent{s->w, s->h};
  SDL_FreeSurface(s);
  return extent;
}

bool TextCache::Covers(const std::string& text) const {
  // UTF-8 to code points; a newline needs no glyph.
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask strips the length bits of the lead byte. For C3 A9, extra is 1 and C3 & 1F = 3; the
    // loop then makes (3 << 6) | 29 = E9, all in hex.
    Uint32 point = extra == 0 ? c : c & (0x3F >> extra);
    // The size test stops a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k <= extra && i + std::size_t(k) < text.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
    i += std::size_t(extra) + 1;
    if (point != '\n' && !TTF_GlyphIsProvided32(font_, point)) return false;
  }
  return true;
}

void TextCache::EndFrame() {
  ++frame_;
  // The map is swept every 30th frame only, so an unused text goes 91 to 120 frames after its last
  // use.
  if (frame_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      it->second.texture.Destroy();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
