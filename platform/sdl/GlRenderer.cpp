// The frame's three passes: opaque meshes, world sprites and particles, then the UI canvases.
#include "platform/sdl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/UI.h"
#include "platform/sdl/MeshPass.h"
#include "platform/sdl/QuadBatch.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace engine {

namespace {

Color Premultiplied(Color c, float alphaFactor = 1) {
  const float a = std::clamp(c.a * alphaFactor, 0.0f, 1.0f);
  return {c.r * a, c.g * a, c.b * a, a};
}

// A dimmed button reads as out of use: darker and fainter.
Color Dimmed(Color c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a * 0.55f}; }

Vec3 Apply(const Mat4& m, Vec2 p) { return Vec3(m * glm::vec4(p, 0, 1)); }

// Texture coordinates of a whole image on a quad: the image's top row at the top edge.
const Vec2 kWholeUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// Canvas space (origin at the canvas centre) to drawable pixels.
struct CanvasMap {
  const Canvas* canvas = nullptr;
  float scale = 1;
  Vec2 origin{0, 0}, half{0, 0};
  CanvasMap(const GameObject& obj, Vec2 screen) : canvas(CanvasOf(obj)) {
    if (!canvas) return;
    scale = canvas->ScaleFor(screen);
    origin = canvas->OriginFor(screen);
    half = canvas->referenceResolution * 0.5f;
  }
  Vec3 ToScreen(Vec3 p) const { return {(Vec2(p) + half) * scale + origin, 0}; }
};

}  // namespace

GlRenderer::GlRenderer(const FontFile& font)
    : textures_(std::make_unique<TextureCache>()),
      texts_(std::make_unique<TextCache>(font)),
      quads_(std::make_unique<QuadBatch>()),
      meshes_(std::make_unique<MeshPass>()) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::EndFrame() { texts_->EndFrame(); }

void GlRenderer::Finish() const { glFinish(); }

unsigned GlRenderer::TextureOf(const DrawItem& item) {
  if (!item.sprite) return item.kind == DrawItem::Kind::Particle ? textures_->Spot().id : textures_->White().id;
  if (item.sprite->path.empty()) return textures_->White().id;  // a sprite made in code
  return textures_->ForPath(item.sprite->path).id;
}

void GlRenderer::Draw(const DrawList& list, Vec2 screen) {
  glViewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
  glDepthMask(GL_TRUE);
  glClearColor(list.background.r, list.background.g, list.background.b, 1);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  if (const Camera* camera = Camera::Main(); camera && screen.x > 0 && screen.y > 0) {
    const Mat4 viewProjection = camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix();
    DrawMeshes(list, *camera, viewProjection);
    DrawWorld(list, *camera, viewProjection);
  }
  DrawUi(list, screen);
}

void GlRenderer::DrawMeshes(const DrawList& list, const Camera& camera, const Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  const Vec3 eye = camera.transform().position();
  for (const DrawItem& item : list.meshes) {
    const auto* filter = item.object ? item.object->GetComponent<MeshFilter>() : nullptr;
    if (filter && filter->mesh) meshes_->Draw(*filter->mesh, item.world, viewProjection, eye, item.color);
  }
}

void GlRenderer::DrawWorld(const DrawList& list, const Camera& camera, const Mat4& viewProjection) {
  // Sprites are hidden by the meshes in front of them but do not hide one another: the list
  // is already in drawing order.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Quat view = camera.transform().rotation();
  const Vec3 right = view * Vec3(1, 0, 0), up = view * Vec3(0, 1, 0);
  quads_->Begin(viewProjection);
  for (const DrawItem& item : list.world) {
    if (item.color.a <= 0) continue;  // adds nothing to the picture
    const Vec2 h = item.size * 0.5f;
    Vec3 corners[4];
    Vec2 uv[4] = {kWholeUv[0], kWholeUv[1], kWholeUv[2], kWholeUv[3]};
    if (item.kind == DrawItem::Kind::Particle) {
      // Particles face the camera.
      const Vec3 c(item.world[3]);
      corners[0] = c - right * h.x - up * h.y;
      corners[1] = c + right * h.x - up * h.y;
      corners[2] = c + right * h.x + up * h.y;
      corners[3] = c - right * h.x + up * h.y;
    } else {
      const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      for (int i = 0; i < 4; ++i) corners[i] = Apply(item.world, local[i]);
      if (item.tiled && item.sprite && item.sprite->width > 0 && item.sprite->height > 0) {
        // Whole tiles of the sprite's own size, one centred on the object.
        const Vec2 tile = item.sprite->WorldSize();
        for (int i = 0; i < 4; ++i) uv[i] = {local[i].x / tile.x + 0.5f, 0.5f - local[i].y / tile.y};
      }
    }
    quads_->Add(TextureOf(item), corners, uv, Premultiplied(item.color));
  }
  quads_->Flush();
}

void GlRenderer::DrawUi(const DrawList& list, Vec2 screen) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_->Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
  for (const DrawItem& item : list.ui) {
    if (!item.object || item.color.a <= 0) continue;  // a clear item adds nothing
    switch (item.kind) {
      case DrawItem::Kind::UIImage: DrawUiImage(item, screen); break;
      case DrawItem::Kind::UIText: DrawUiText(item, screen); break;
      case DrawItem::Kind::Particle: DrawUiParticle(item, screen); break;
      default: break;
    }
  }
  quads_->Flush();
}

void GlRenderer::DrawUiImage(const DrawItem& item, Vec2 screen) {
  const CanvasMap map(*item.object, screen);
  if (!map.canvas) return;
  Vec2 lo = -item.pivot * item.size, hi = (Vec2(1) - item.pivot) * item.size;
  const Image* image = item.object->GetComponent<Image>();
  if (image && image->preserveAspect && item.sprite && item.sprite->width > 0 && item.sprite->height > 0) {
    // The largest rect of the sprite's shape inside the element, centred in it.
    const float aspect = float(item.sprite->width) / float(item.sprite->height);
    const Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vec2 fit = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
    lo = centre - fit * 0.5f, hi = centre + fit * 0.5f;
  }
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Vec3 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = map.ToScreen(Apply(item.world, local[i]));
  quads_->Add(TextureOf(item), corners, kWholeUv, Premultiplied(item.dimmed ? Dimmed(item.color) : item.color));
}

void GlRenderer::DrawUiText(const DrawItem& item, Vec2 screen) {
  const CanvasMap map(*item.object, screen);
  if (!map.canvas || item.text.empty()) return;
  // Rasterise at the size the text has on screen, counting the element's own scale.
  const float elementScale = std::sqrt(std::abs(item.world[0][0] * item.world[1][1] - item.world[0][1] * item.world[1][0]));
  const float pixelsPerUnit = map.scale * elementScale;
  if (pixelsPerUnit <= 1e-4f) return;
  const int pixelSize = int(std::lround(item.fontSize * pixelsPerUnit));
  const int wrap = std::max(0, int(std::lround(item.size.x * pixelsPerUnit)));
  const Text* text = item.object->GetComponent<Text>();
  const GlTexture* t = texts_->Get(item.text, pixelSize, wrap, item.align, text && text->bold);
  if (!t) return;
  const Vec2 lo = -item.pivot * item.size, hi = (Vec2(1) - item.pivot) * item.size;
  const Vec2 size = Vec2(float(t->width), float(t->height)) / pixelsPerUnit;
  const float x0 = item.align == 0 ? lo.x : item.align == 2 ? hi.x - size.x : (lo.x + hi.x - size.x) * 0.5f;
  const float y0 = (lo.y + hi.y - size.y) * 0.5f;
  const Vec2 local[4] = {{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}};
  Vec3 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = map.ToScreen(Apply(item.world, local[i]));
  // Whole-pixel placement keeps the glyphs as sharp as they were rasterised.
  const Vec3 snap = glm::round(corners[0]) - corners[0];
  for (Vec3& c : corners) c += snap;
  quads_->Add(t->id, corners, kWholeUv, Premultiplied(item.dimmed ? Dimmed(item.color) : item.color));
}

void GlRenderer::DrawUiParticle(const DrawItem& item, Vec2 screen) {
  const CanvasMap map(*item.object, screen);
  if (!map.canvas) return;
  const Vec3 c(item.world[3]);
  const Vec2 h = item.size * 0.5f;
  const Vec3 corners[4] = {map.ToScreen(c + Vec3(-h.x, -h.y, 0)), map.ToScreen(c + Vec3(h.x, -h.y, 0)),
                           map.ToScreen(c + Vec3(h.x, h.y, 0)), map.ToScreen(c + Vec3(-h.x, h.y, 0))};
  quads_->Add(TextureOf(item), corners, kWholeUv, Premultiplied(item.color));
}

FrameImage GlRenderer::ReadPixels(Vec2 screen) const {
  FrameImage image;
  image.width = int(screen.x);
  image.height = int(screen.y);
  image.rgba.resize(std::size_t(image.width) * image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  return image;
}

}  // namespace engine
