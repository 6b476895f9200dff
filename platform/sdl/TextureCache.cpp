// PNG decoding with SDL2_image into premultiplied RGBA textures.
#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/ImageLevels.h"
#include "platform/sdl/ImagesAhead.h"

namespace engine {

// Loads an image the first time its path is asked for, no larger than TextureLimits says it is
// drawn, and answers later calls from byPath_, with white_ standing in where there is no texture.
// Outgrown only notes a path; EndFrame frees that texture and moves the path to whole_, so the
// next ForPath loads it in full. SetScreen and EndFrame destroy textures, so a reference from
// ForPath should not be held across them.
TextureCache::TextureCache() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = GlTexture::Create(white, 1, 1, true);
  white_.opaque = true;
  constexpr int n = 64;
  std::vector<std::uint8_t> spot(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres map to -1..1 across the square: x = 0 gives about -0.984 and x = 32 about
      // 0.016.
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1 - d, 0.0f, 1.0f);
      // A smooth step from rim to centre: a = 0.5 gives 0.25 * 2 * 255 = 127.5, rounded to 128.
      const auto v = std::uint8_t(std::lround(a * a * (3 - 2 * a) * 255));
      std::fill_n(&spot[(std::size_t(y) * n + x) * 4], 4, v);  // premultiplied white
    }
  spot_ = GlTexture::Create(spot.data(), n, n, true);
}

TextureCache::~TextureCache() {
  for (auto& [path, e] : byPath_) e.texture.Destroy();
  white_.Destroy();
  spot_.Destroy();
}

const GlTexture& TextureCache::ForPath(const std::string& path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.id ? it->second.texture : white_;
  }
  GlTexture t;
  ++decodes_;
  // The table has to match the current resource root before For reads it.
  limits_.Follow();
  // An empty size is also what For returns for an unlisted file, so both cases ask for no
  // reduction.
  const TextureLimits::Size need = whole_.count(path) ? TextureLimits::Size{} : limits_.For(path);
  ImageLevels image;
  if ((ahead_ && ahead_->Take(path, need, image)) || ReadLevels(path, need, image)) {
    t = GlTexture::Create(image);
  } else {
    Debug::Log("render: cannot read image " + path + " (" + IMG_GetError() + "); drawn white");
  }
  // Stored even when reading failed, so the next call finds the path and does not decode again.
  // Map nodes do not move, so the returned reference survives later insertions.
  Entry& slot = byPath_[path] = {t, frame_};
  return slot.texture.id ? slot.texture : white_;
}

void TextureCache::SetScreen(Vec2 screen) {
  if (!limits_.SetScreen(screen)) return;
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    if (it->second.texture.reduced) {
      it->second.texture.Destroy();
      it = byPath_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Outgrown(const std::string& path) {
  // A path drawn many times in a frame is logged once. Its texture stays alive until EndFrame,
  // since this frame may still draw with it.
  if (outgrown_.insert(path).second)
    Debug::Log("render: image " + path + " is drawn larger than its table of sizes says; loaded again whole");
}

void TextureCache::EndFrame() {
  ahead_.reset();
  for (const std::string& path : outgrown_)
    if (auto it = byPath_.find(path); it != byPath_.end()) {
      it->second.texture.Destroy();
      byPath_.erase(it);
      // Paths are not taken out of whole_ again, so the image skips the table from now on.
      whole_.insert(path);
    }
  outgrown_.clear();
  ++frame_;
  if (frame_ % 30 != 0) return;
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    // A file that did not read stays known, so it is reported once.
    if (it->second.texture.id && frame_ - it->second.lastUsed > kKeepFrames) {
      it->second.texture.Destroy();
      it = byPath_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t TextureCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [path, e] : byPath_) total += e.texture.bytes;
  return total;
}

}  // namespace engine
