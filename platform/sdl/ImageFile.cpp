// Image files to premultiplied RGBA pixels.
#include "platform/sdl/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/GlTexture.h"

namespace engine {

// Decodes the file into a surface, converts that to RGBA bytes, copies the rows out and
// premultiplies the copy in place. `out` is written only once the surface is locked, so a failed
// read leaves it as it was.
bool ReadImage(const std::string& path, ImagePixels& out) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  const bool read = rgba && SDL_LockSurface(rgba) == 0;
  if (read) {
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
    // Surface rows start `pitch` bytes apart, which can be more than w * 4; the output rows have
    // no gaps.
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch, rgba->w * 4,
                  &out.pixels[std::size_t(y) * rgba->w * 4]);
    SDL_UnlockSurface(rgba);
    Premultiply(out.pixels.data(), std::size_t(rgba->w) * rgba->h);
  }
  if (rgba) SDL_FreeSurface(rgba);
  if (loaded) SDL_FreeSurface(loaded);
  return read;
}

}  // namespace engine
