// Texture upload and release.
#include "platform/sdl/GlTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/sdl/FrameRecorder.h"
#include "platform/sdl/ImageLevels.h"

namespace engine {

// Each texel is the bilinear sample of the larger level at the texel's centre (a 2 x 2
// average where the size halves exactly), edges clamped.
std::vector<std::uint8_t> HalfLevel(const std::uint8_t* src, int w, int h, int& nw, int& nh) {
  nw = std::max(1, w / 2);
  nh = std::max(1, h / 2);
  std::vector<std::uint8_t> out(std::size_t(nw) * nh * 4);
  // The two texels along one axis and the second one's weight, rounded to 1/256 as the GPU's
  // filter rounds it; the same for every row (or column), so found once.
  struct Tap {
    int i0, i1, weight;
  };
  const auto taps = [](int n, int dn) {
    std::vector<Tap> t(static_cast<std::size_t>(dn));
    for (int x = 0; x < dn; ++x) {
      const float s = (float(x) + 0.5f) * float(n) / float(dn) - 0.5f;
      const float fl = std::floor(s);
      t[std::size_t(x)] = {std::clamp(int(fl), 0, n - 1), std::clamp(int(fl) + 1, 0, n - 1),
                           int(std::lround((s - fl) * 256))};
    }
    return t;
  };
  const std::vector<Tap> xs = taps(w, nw), ys = taps(h, nh);
  for (int y = 0; y < nh; ++y) {
    const Tap& ty = ys[std::size_t(y)];
    const int wy = ty.weight;
    for (int x = 0; x < nw; ++x) {
      const Tap& tx = xs[std::size_t(x)];
      const int wx = tx.weight;
      const std::uint8_t* a = src + (std::size_t(ty.i0) * w + tx.i0) * 4;
      const std::uint8_t* b = src + (std::size_t(ty.i0) * w + tx.i1) * 4;
      const std::uint8_t* c = src + (std::size_t(ty.i1) * w + tx.i0) * 4;
      const std::uint8_t* d = src + (std::size_t(ty.i1) * w + tx.i1) * 4;
      std::uint8_t* o = &out[(std::size_t(y) * nw + x) * 4];
      // A rounded lerp per axis, as the GPU's filter works, so the levels come out as
      // glGenerateMipmap made them.
      for (int k = 0; k < 4; ++k) {
        const int top = (a[k] * (256 - wx) + b[k] * wx + 128) >> 8;
        const int bottom = (c[k] * (256 - wx) + d[k] * wx + 128) >> 8;
        o[k] = std::uint8_t((top * (256 - wy) + bottom * wy + 128) >> 8);
      }
    }
  }
  return out;
}

namespace {

// A bound texture whose largest level is `width` x `height`, its levels still to upload:
// mipmapped ones filter between levels and repeat (tiled sprites), others clamp (text).
GlTexture Begin(int width, int height, bool mipmapped) {
  GlTexture t;
  t.width = width;
  t.height = height;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint wrap = mipmapped ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  t.bytes = std::size_t(width) * height * 4;
  if (mipmapped) t.bytes += t.bytes / 3;  // the chain below adds a third
  return t;
}

void Upload(int level, int width, int height, bool mipmapped, const std::uint8_t* pixels) {
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (auto* r = FrameRecorder::Active()) r->Level(level, width, height, mipmapped, pixels);
}

}  // namespace

GlTexture GlTexture::Create(const std::uint8_t* premultiplied, int width, int height, bool mipmapped) {
  if (!mipmapped) {
    GlTexture t = Begin(width, height, false);
    Upload(0, width, height, false, premultiplied);
    return t;
  }
  // Made here rather than by glGenerateMipmap, which has a software driver compile shaders.
  return Create(LevelsOf({{premultiplied, premultiplied + std::size_t(width) * height * 4}, width, height}, {}));
}

GlTexture GlTexture::Create(const ImageLevels& image) {
  const ImageLevels::Level& top = image.levels.front();
  GlTexture t = Begin(top.width, top.height, true);
  for (std::size_t l = 0; l < image.levels.size(); ++l) {
    const ImageLevels::Level& level = image.levels[l];
    Upload(int(l), level.width, level.height, true, level.pixels.data());
  }
  t.opaque = image.opaque;
  t.reduced = top.width != image.fileWidth;
  return t;
}

void GlTexture::Destroy() {
  if (id) glDeleteTextures(1, &id);
  id = 0;
}

void Premultiply(std::uint8_t* p, std::size_t pixelCount) {
  for (std::size_t i = 0; i < pixelCount; ++i, p += 4) {
    const unsigned a = p[3];
    p[0] = std::uint8_t((p[0] * a + 127) / 255);
    p[1] = std::uint8_t((p[1] * a + 127) / 255);
    p[2] = std::uint8_t((p[2] * a + 127) / 255);
  }
}

}  // namespace engine
