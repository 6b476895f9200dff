// The frame's three passes: opaque meshes, world sprites and particles, then the UI canvases.
#include "platform/sdl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/UI.h"
#include "platform/sdl/ChangedRects.h"
#include "platform/sdl/DrawnSizes.h"
#include "platform/sdl/FadedCopy.h"
#include "platform/sdl/FrameRecorder.h"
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

GlRenderer::GlRenderer(std::unique_ptr<TextCache> texts, int quadUnits)
    : textures_(std::make_unique<TextureCache>()),
      texts_(std::move(texts)),
      quads_(std::make_unique<QuadBatch>(quadUnits)),
      meshes_(std::make_unique<MeshPass>()) {}

GlRenderer::~GlRenderer() {
  if (copyTexture_) glDeleteTextures(1, &copyTexture_);
  if (copyDepth_) glDeleteRenderbuffers(1, &copyDepth_);
  if (copyFbo_) glDeleteFramebuffers(1, &copyFbo_);
}

void GlRenderer::EndFrame() {
  if (shown_) shownDecodes_ += textures_->decodes() - decodesBefore_;
  decodesBefore_ = textures_->decodes();
  shown_ = false;
  texts_->EndFrame();
  textures_->EndFrame();
}

void GlRenderer::DecodedBy(std::shared_ptr<ImagesAhead> ahead) { textures_->DecodedBy(std::move(ahead)); }

std::size_t GlRenderer::TextureBytes() const { return textures_->bytes(); }

long GlRenderer::Decodes() const { return textures_->decodes(); }

void GlRenderer::LoadAhead(const DrawList& list) {
  // Nothing (or next to nothing: a scene's first frame as its curtain starts to lift) shows:
  // the images under the curtain, clear ones too, are loaded now rather than mid-animation.
  const bool covered = fade_ <= kNearlyCovered;
  for (const SpritePreload& p : list.preloads)
    if (p.sprite && !p.sprite->path.empty() && (p.kept || covered)) textures_->ForPath(p.sprite->path);
  if (!covered) return;
  for (const auto* items : {&list.world, &list.ui})
    for (const DrawItem& item : *items)
      if (item.kind != DrawItem::Kind::UIText) TextureFor(item);
}

void GlRenderer::Finish() const { glFinish(); }

const GlTexture& GlRenderer::TextureFor(const DrawItem& item) {
  if (!item.sprite) return item.kind == DrawItem::Kind::Particle ? textures_->Spot() : textures_->White();
  if (item.sprite->path.empty()) return textures_->White();  // a sprite made in code
  const GlTexture& t = textures_->ForPath(item.sprite->path);
  if (auto* r = FrameRecorder::Active()) r->Name(t.id, item.sprite->path);
  return t;
}

unsigned GlRenderer::TextureOf(const DrawItem& item) { return TextureFor(item).id; }

Color GlRenderer::Tint(Color c, bool dimmed) const {
  Color p = Premultiplied(dimmed ? Dimmed(c) : c);
  p.r *= fade_, p.g *= fade_, p.b *= fade_;
  return p;
}

bool GlRenderer::IsCurtain(const DrawItem& item, Vec2 screen) {
  if (item.kind != DrawItem::Kind::UIImage || item.dimmed || !item.object || item.color.a <= 0) return false;
  if (item.color.r != 0 || item.color.g != 0 || item.color.b != 0 || !TextureFor(item).opaque) return false;
  Vec3 corners[4];
  if (!UiImageCorners(item, screen, corners)) return false;
  // Axis-aligned and reaching past every edge of the screen.
  const bool aligned = corners[0].y == corners[1].y && corners[2].y == corners[3].y && corners[0].x == corners[3].x &&
                       corners[1].x == corners[2].x;
  const float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
  const float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
  return aligned && x0 <= 0 && y0 <= 0 && x1 >= screen.x && y1 >= screen.y;
}

std::size_t GlRenderer::CurtainsFrom(const DrawList& list, Vec2 screen, float& fade) {
  fade = 1;
  std::size_t from = list.ui.size();
  for (; from > 0 && IsCurtain(list.ui[from - 1], screen); --from) fade *= 1 - std::clamp(list.ui[from - 1].color.a, 0.0f, 1.0f);
  return from;
}

void GlRenderer::NoteDrawn(const DrawItem& item, const Vec3 corners[4], const Vec2 uv[4]) {
  if (!item.sprite || item.sprite->path.empty()) return;
  const GlTexture& t = TextureFor(item);
  // A tiled sprite shows each tile at its share of the quad; of two opposite edges (in
  // perspective) the longer counts.
  const float tilesU = std::max(1e-3f, std::abs(uv[1].x - uv[0].x)), tilesV = std::max(1e-3f, std::abs(uv[3].y - uv[0].y));
  const auto edge = [&](int a, int b) { return glm::length(Vec2(corners[b] - corners[a])); };
  const float w = std::max(edge(0, 1), edge(3, 2)) / tilesU, h = std::max(edge(0, 3), edge(1, 2)) / tilesV;
  if (drawnSizes_) drawnSizes_->Note(item.sprite->path, item.sprite->width, item.sprite->height, w, h);
  if (t.reduced && (w > float(t.width) || h > float(t.height))) textures_->Outgrown(item.sprite->path);
}

void GlRenderer::NoteDrawnSizes() {
  if (!drawnSizes_) drawnSizes_ = std::make_unique<DrawnSizes>();
}

std::size_t GlRenderer::DrawnTextureBytes() const { return drawnSizes_ ? drawnSizes_->bytes() : 0; }

std::string GlRenderer::DrawnSizesTable() const { return drawnSizes_ ? drawnSizes_->Table() : ""; }

void GlRenderer::Draw(const DrawList& list, Vec2 screen, bool intoCopy) {
  screen_ = screen;
  textures_->SetScreen(screen);
  // Black curtains over the whole screen, drawn last, darken everything under them alike:
  // each draw's colour takes the darkening instead of one more full-screen layer. Where copies
  // are kept, the copy holds the frame undarkened and is shown darkened, so a fade alone needs
  // no drawing but that.
  float fade = 1;
  const std::size_t uiCount = CurtainsFrom(list, screen, fade);
  fade_ = fade;
  shown_ = fade > kNearlyCovered;
  LoadAhead(list);
  const bool still = keepCopies_ && intoCopy && !partial_ && fade > 0;
  if (still) {
    PrepareCopy(screen);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
  }
  if ((still || partial_) && fade > 0) fade_ = 1;
  if (!still && !partial_) copyValid_ = false, shownFade_ = -1;  // drawn straight to the drawable
  glViewport(0, 0, GLsizei(screen.x), GLsizei(screen.y));
  glDepthMask(GL_TRUE);
  glClearColor(list.background.r * fade_, list.background.g * fade_, list.background.b * fade_, 1);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (auto* r = FrameRecorder::Active()) r->Clear();
  glDisable(GL_CULL_FACE);
  if (fade <= 0) {  // all black
    if (!partial_) copyValid_ = false, shownFade_ = 0;
    return;
  }
  if (const Camera* camera = Camera::Main(); camera && screen.x > 0 && screen.y > 0) {
    const Mat4 viewProjection = camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix();
    BackdropPlane plane;
    const Vec3 eye = camera->transform().position();
    const bool backdrop = HasBackdrop(list, viewProjection, eye, plane);
    const bool first = backdrop && OnFlatGround(list, viewProjection, eye, plane);
    if (first) DrawBackdropFirst(list.world.front(), *camera, viewProjection, plane);
    DrawMeshes(list, *camera, viewProjection, backdrop && !first ? &plane : nullptr, first ? plane.groundItem : nullptr);
    DrawWorld(list, *camera, viewProjection, first ? 1 : 0);
  }
  DrawUi(list, uiCount, screen);
  if (still) {
    copyValid_ = true;
    ShowCopy(fade, screen);
  }
}

void GlRenderer::PrepareCopy(Vec2 screen) {
  if (copyFbo_ && copySize_ == screen) return;
  if (!copyFbo_) glGenFramebuffers(1, &copyFbo_);
  if (copyTexture_) glDeleteTextures(1, &copyTexture_);
  if (copyDepth_) glDeleteRenderbuffers(1, &copyDepth_);
  glGenTextures(1, &copyTexture_);
  glBindTexture(GL_TEXTURE_2D, copyTexture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, GLsizei(screen.x), GLsizei(screen.y));
  // Shown texel for pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &copyDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, copyDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, GLsizei(screen.x), GLsizei(screen.y));
  glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copyTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, copyDepth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  copySize_ = screen;
  copyValid_ = false;
}

bool GlRenderer::BackBufferKept(const std::function<void()>& swap) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (int shade = 1; shade <= 3; ++shade) {
    glClearColor(float(shade) / 255, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    swap();
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    if (pixel[0] != shade) return false;
  }
  return true;
}

void GlRenderer::ShowCopy(float fade, Vec2 screen, const std::vector<PixelRect>* rects) {
  const bool whole = !rects || !backKept_ || shownFade_ != fade;
  shownFade_ = fade;
  if (fade >= 1) {  // the copy as it is
    const std::vector<PixelRect> all{{0, 0, int(screen.x), int(screen.y)}};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    for (const PixelRect& r : whole ? all : *rects)
      glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  if (!fadedCopy_) fadedCopy_ = std::make_unique<FadedCopy>();
  fadedCopy_->Show(copyTexture_, fade);
}

bool GlRenderer::DrawChanged(const DrawList& now, const DrawList& before, const FrameChanges& changed, Vec2 screen) {
  copyWanted_ = true;
  if (!keepCopies_ || changed.empty()) return false;
  // Curtains that came, went or changed darken the copy as it is shown.
  float fade = 1, fadeBefore = 1;
  const std::size_t curtains = std::min(CurtainsFrom(now, screen, fade), CurtainsFrom(before, screen, fadeBefore));
  if (fade <= 0) return false;
  shown_ = true;
  // What the changed items covered before and cover now: outside it, every pixel meets the same
  // items in the same order as before.
  ChangedRects rects(screen);
  for (std::size_t i : changed.ui) {
    if (i >= curtains) continue;
    const DrawItem& a = now.ui[i];
    const DrawItem& b = before.ui[i];
    if (!a.object || a.object != b.object || a.kind != b.kind) return false;
    for (const DrawItem* item : {&a, &b}) {
      Vec3 corners[4];
      unsigned texture = 0;
      if (item->color.a > 0 && UiQuad(*item, screen, corners, texture)) rects.Add(corners);
    }
  }
  if (!changed.world.empty()) {
    const Camera* camera = Camera::Main();
    if (!camera || screen.x <= 0 || screen.y <= 0) return false;
    const Mat4 viewProjection = camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix();
    const Quat view = camera->transform().rotation();
    for (std::size_t i : changed.world)
      for (const DrawItem* item : {&now.world[i], &before.world[i]}) {
        if (item->color.a <= 0) continue;  // not drawn
        Vec3 corners[4];
        Vec2 uv[4];
        WorldQuad(*item, view, corners, uv);
        if (!ScreenCorners(viewProjection, screen, corners)) return copyWanted_ = false;  // behind the eye
        rects.Add(corners);
      }
  }
  // Each rectangle draws every item over it again, and the copy is shown whole where the back
  // buffer is not kept: past a quarter of the screen a whole frame costs little more, and is
  // drawn straight to the drawable.
  if (rects.area() * 4 > long(screen.x) * long(screen.y)) return copyWanted_ = false;
  if (!copyValid_ || copySize_ != screen) return false;  // drawn whole into the copy, for the next
  if (!rects.rects().empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, copyFbo_);
    glEnable(GL_SCISSOR_TEST);
    partial_ = true;
    for (const PixelRect& r : rects.rects()) {
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      part_ = r;
      Draw(now, screen);
    }
    partial_ = false;
    glDisable(GL_SCISSOR_TEST);
  }
  ShowCopy(fade, screen, &rects.rects());
  return true;
}

void GlRenderer::WorldQuad(const DrawItem& item, const Quat& view, Vec3 corners[4], Vec2 uv[4]) {
  for (int i = 0; i < 4; ++i) uv[i] = kWholeUv[i];
  const Vec2 h = item.size * 0.5f;
  if (item.kind == DrawItem::Kind::Particle) {
    // Particles face the camera.
    const Vec3 right = view * Vec3(1, 0, 0), up = view * Vec3(0, 1, 0);
    const Vec3 c(item.world[3]);
    corners[0] = c - right * h.x - up * h.y;
    corners[1] = c + right * h.x - up * h.y;
    corners[2] = c + right * h.x + up * h.y;
    corners[3] = c - right * h.x + up * h.y;
    return;
  }
  const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Apply(item.world, local[i]);
  if (item.tiled && item.sprite && item.sprite->width > 0 && item.sprite->height > 0) {
    // Whole tiles of the sprite's own size, one centred on the object.
    const Vec2 tile = item.sprite->WorldSize();
    for (int i = 0; i < 4; ++i) uv[i] = {local[i].x / tile.x + 0.5f, 0.5f - local[i].y / tile.y};
  }
}

bool GlRenderer::OutsidePart(const Vec3* points, std::size_t count) const {
  if (!partial_ || count == 0) return false;
  float lo[2] = {points[0].x, points[0].y}, hi[2] = {lo[0], lo[1]};
  for (std::size_t i = 1; i < count; ++i)
    for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], points[i][k]), hi[k] = std::max(hi[k], points[i][k]);
  // A pixel to spare for the rasteriser's rounding.
  return hi[0] < float(part_.x0) - 1 || lo[0] > float(part_.x1) + 1 || hi[1] < float(part_.y0) - 1 ||
         lo[1] > float(part_.y1) + 1;
}

bool GlRenderer::MeshOutsidePart(const Mesh& mesh, const Mat4& clipFromModel) const {
  if (mesh.vertices.empty()) return false;
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vec3& v : mesh.vertices) {
    const glm::vec4 clip = clipFromModel * glm::vec4(v, 1);
    if (clip.w <= 0) return false;  // reaches behind the eye: drawn
    const Vec3 at((Vec2(clip) / clip.w * 0.5f + 0.5f) * screen_, 0);
    lo = glm::min(lo, at), hi = glm::max(hi, at);
  }
  const Vec3 box[2] = {lo, hi};
  return OutsidePart(box, 2);
}

bool GlRenderer::ScreenCorners(const Mat4& viewProjection, Vec2 screen, Vec3 corners[4]) {
  bool inFront = true;
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 clip = viewProjection * glm::vec4(corners[i], 1);
    inFront = inFront && clip.w > 0;
    corners[i] = clip.w > 0 ? Vec3((Vec2(clip) / clip.w * 0.5f + 0.5f) * screen, 0) : Vec3(0);
  }
  return inFront;
}

void GlRenderer::DrawMeshes(const DrawList& list, const Camera& camera, const Mat4& viewProjection,
                            const BackdropPlane* backdrop, const DrawItem* ground) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  const Vec3 eye = camera.transform().position();
  // An opaque backdrop over the whole screen, drawn first among the world items, paints over the
  // meshes wholly behind it (the ground it lies on): they draw only their depth, which still
  // hides what lies below them; where the backdrop went first with that depth, not at all.
  for (const DrawItem& item : list.meshes) {
    const auto* filter = item.object ? item.object->GetComponent<MeshFilter>() : nullptr;
    if (&item == ground) continue;
    if (!filter || !filter->mesh || (partial_ && MeshOutsidePart(*filter->mesh, viewProjection * item.world))) continue;
    const bool hidden = backdrop && Behind(item, *backdrop);
    if (hidden) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const Color c{item.color.r * fade_, item.color.g * fade_, item.color.b * fade_, item.color.a};
    meshes_->Draw(*filter->mesh, item.world, viewProjection, eye, c);
    if (hidden) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
}

bool GlRenderer::HasBackdrop(const DrawList& list, const Mat4& viewProjection, Vec3 eye, BackdropPlane& plane) {
  if (list.world.empty()) return false;
  const DrawItem& back = list.world.front();
  if (back.kind != DrawItem::Kind::Sprite || back.color.a < 1 || !TextureFor(back).opaque) return false;
  // Its corners on the screen: in front of the camera and around the whole screen (a convex
  // quad holds each corner of the screen when every corner lies on the inner side of each edge).
  const Vec2 h = back.size * 0.5f;
  const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Vec2 ndc[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 clip = viewProjection * glm::vec4(Apply(back.world, local[i]), 1);
    if (clip.w <= 0) return false;
    ndc[i] = Vec2(clip) / clip.w;
  }
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = ndc[i], edge = ndc[(i + 1) % 4] - a;
    float lo = 0, hi = 0;
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
      const float side = edge.x * (corner.y - a.y) - edge.y * (corner.x - a.x);
      lo = std::min(lo, side), hi = std::max(hi, side);
    }
    if (lo < 0 && hi > 0) return false;
  }
  plane.at = Vec3(back.world[3]);
  plane.normal = glm::normalize(Vec3(back.world * glm::vec4(0, 0, 1, 0)));
  if (glm::dot(eye - plane.at, plane.normal) < 0) plane.normal = -plane.normal;
  return true;
}

bool GlRenderer::Behind(const DrawItem& item, const BackdropPlane& plane) {
  const auto* filter = item.object ? item.object->GetComponent<MeshFilter>() : nullptr;
  if (!filter || !filter->mesh || filter->mesh->vertices.empty()) return false;
  for (const Vec3& v : filter->mesh->vertices)
    if (glm::dot(Vec3(item.world * glm::vec4(v, 1)) - plane.at, plane.normal) >= 0) return false;
  return true;
}

bool GlRenderer::OnFlatGround(const DrawList& list, const Mat4& viewProjection, Vec3 eye, BackdropPlane& plane) {
  // A perspective seen from the eye (its rays meet there), and one mesh behind the backdrop,
  // flat and parallel to it, whose triangles hold each corner of the screen: its depth is the
  // depth of the backdrop moved onto it.
  const glm::vec4 centre = viewProjection * glm::vec4(eye, 1);
  if (std::abs(centre.x) > 1e-4f || std::abs(centre.y) > 1e-4f || std::abs(centre.w) > 1e-4f) return false;
  const DrawItem* ground = nullptr;
  for (const DrawItem& item : list.meshes)
    if (Behind(item, plane)) {
      if (ground) return false;
      ground = &item;
    }
  if (!ground) return false;
  const Mesh& mesh = *ground->object->GetComponent<MeshFilter>()->mesh;
  std::vector<Vec2> ndc;
  ndc.reserve(mesh.vertices.size());
  const auto behind = [&](const glm::vec4& world) { return glm::dot(plane.at - Vec3(world), plane.normal); };
  const float depth = behind(ground->world * glm::vec4(mesh.vertices.front(), 1));
  for (const Vec3& v : mesh.vertices) {
    const glm::vec4 world = ground->world * glm::vec4(v, 1);
    if (std::abs(behind(world) - depth) > 1e-5f * std::max(1.0f, depth)) return false;
    const glm::vec4 clip = viewProjection * world;
    if (clip.w <= 0) return false;
    ndc.push_back(Vec2(clip) / clip.w);
  }
  const auto inside = [&](Vec2 p) {
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
      const Vec2 a = ndc[mesh.triangles[t]], b = ndc[mesh.triangles[t + 1]], c = ndc[mesh.triangles[t + 2]];
      const auto side = [](Vec2 o, Vec2 e, Vec2 q) { return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x); };
      const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
  };
  for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
    if (!inside(corner)) return false;
  plane.ground = depth;
  plane.groundItem = ground;
  return true;
}

void GlRenderer::DrawBackdropFirst(const DrawItem& item, const Camera& camera, const Mat4& viewProjection,
                                   const BackdropPlane& plane) {
  // The backdrop goes first with the depth it would have moved along the eye's rays onto the
  // ground behind it: the ground's depth, which then need not be drawn. Only the depth differs
  // from the backdrop's own (x, y and w are untouched), so it shows the very same pixels; meshes
  // and sprites meet that depth as they met the ground's, and paint over it where they pass.
  const Vec3 eye = camera.transform().position();
  const glm::vec4 eyeClip = viewProjection * glm::vec4(eye, 1);
  const float near = glm::dot(eye - plane.at, plane.normal), k = (near + plane.ground) / near;
  Mat4 toClip = viewProjection;
  toClip[3][2] += (1 - k) / k * eyeClip.z;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  blending_ = false;
  quads_->Begin(toClip);
  AddWorldQuad(item, camera.transform().rotation(), viewProjection);
  quads_->Flush();
}

void GlRenderer::DrawWorld(const DrawList& list, const Camera& camera, const Mat4& viewProjection, std::size_t from) {
  // Sprites are hidden by the meshes in front of them but do not hide one another: the list
  // is already in drawing order. Without meshes there is nothing to test against.
  if (list.meshes.empty()) {
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  }
  glEnable(GL_BLEND);
  blending_ = true;
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Quat view = camera.transform().rotation();
  quads_->Begin(viewProjection);
  for (std::size_t i = from; i < list.world.size(); ++i) AddWorldQuad(list.world[i], view, viewProjection);
  quads_->Flush();
}

void GlRenderer::AddWorldQuad(const DrawItem& item, const Quat& view, const Mat4& viewProjection) {
  if (item.color.a <= 0) return;  // adds nothing to the picture
  Vec3 corners[4];
  Vec2 uv[4];
  WorldQuad(item, view, corners, uv);
  const GlTexture& texture = TextureFor(item);
  if (drawnSizes_ || partial_ || texture.reduced) {
    Vec3 onScreen[4] = {corners[0], corners[1], corners[2], corners[3]};
    const bool inFront = ScreenCorners(viewProjection, screen_, onScreen);
    if (inFront && OutsidePart(onScreen, 4)) return;
    if (drawnSizes_ || texture.reduced) NoteDrawn(item, onScreen, uv);
  }
  Blend(!(item.kind == DrawItem::Kind::Sprite && item.color.a >= 1 && texture.opaque));
  quads_->Add(texture.id, corners, uv, Tint(item.color));
}

void GlRenderer::Blend(bool on) {
  if (on == blending_) return;
  // An opaque quad covers what lies below it whether blended or not: unblended, the pixels
  // below need not be read.
  quads_->Flush();
  if (on) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  blending_ = on;
}

void GlRenderer::DrawUi(const DrawList& list, std::size_t count, Vec2 screen) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  blending_ = true;
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  quads_->Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
  for (std::size_t i = 0; i < count; ++i) {
    const DrawItem& item = list.ui[i];
    if (!item.object || item.color.a <= 0) continue;  // a clear item adds nothing
    Vec3 corners[4];
    unsigned texture = 0;
    if (!UiQuad(item, screen, corners, texture) || OutsidePart(corners, 4)) continue;
    if (item.kind != DrawItem::Kind::UIText && (drawnSizes_ || TextureFor(item).reduced)) NoteDrawn(item, corners, kWholeUv);
    const bool dimmed = item.kind != DrawItem::Kind::Particle && item.dimmed;
    Blend(!(item.kind == DrawItem::Kind::UIImage && !dimmed && item.color.a >= 1 && TextureFor(item).opaque));
    quads_->Add(texture, corners, kWholeUv, Tint(item.color, dimmed));
  }
  quads_->Flush();
}

bool GlRenderer::UiImageCorners(const DrawItem& item, Vec2 screen, Vec3 corners[4]) const {
  const CanvasMap map(*item.object, screen);
  if (!map.canvas) return false;
  Vec2 lo = -item.pivot * item.size, hi = (Vec2(1) - item.pivot) * item.size;
  if (item.preserveAspect && item.sprite && item.sprite->width > 0 && item.sprite->height > 0) {
    // The largest rect of the sprite's shape inside the element, centred in it.
    const float aspect = float(item.sprite->width) / float(item.sprite->height);
    const Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vec2 fit = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
    lo = centre - fit * 0.5f, hi = centre + fit * 0.5f;
  }
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) corners[i] = map.ToScreen(Apply(item.world, local[i]));
  return true;
}

bool GlRenderer::UiQuad(const DrawItem& item, Vec2 screen, Vec3 corners[4], unsigned& texture) {
  switch (item.kind) {
    case DrawItem::Kind::UIImage:
      if (!UiImageCorners(item, screen, corners)) return false;
      texture = TextureOf(item);
      return true;
    case DrawItem::Kind::UIText: return UiTextQuad(item, screen, corners, texture);
    case DrawItem::Kind::Particle: {
      const CanvasMap map(*item.object, screen);
      if (!map.canvas) return false;
      const Vec3 c(item.world[3]);
      const Vec2 h = item.size * 0.5f;
      corners[0] = map.ToScreen(c + Vec3(-h.x, -h.y, 0));
      corners[1] = map.ToScreen(c + Vec3(h.x, -h.y, 0));
      corners[2] = map.ToScreen(c + Vec3(h.x, h.y, 0));
      corners[3] = map.ToScreen(c + Vec3(-h.x, h.y, 0));
      texture = TextureOf(item);
      return true;
    }
    default: return false;
  }
}

bool GlRenderer::UiTextQuad(const DrawItem& item, Vec2 screen, Vec3 corners[4], unsigned& texture) {
  const CanvasMap map(*item.object, screen);
  if (!map.canvas || item.text.empty()) return false;
  // Rasterise at the size the text has on screen, counting the element's own scale.
  const float elementScale = std::sqrt(std::abs(item.world[0][0] * item.world[1][1] - item.world[0][1] * item.world[1][0]));
  const float pixelsPerUnit = map.scale * elementScale;
  if (pixelsPerUnit <= 1e-4f) return false;
  const int pixelSize = int(std::lround(item.fontSize * pixelsPerUnit));
  const int wrap = std::max(0, int(std::lround(item.size.x * pixelsPerUnit)));
  const GlTexture* t = texts_->Get(item.text, pixelSize, wrap, item.align, item.bold);
  if (!t) return false;
  const Vec2 lo = -item.pivot * item.size, hi = (Vec2(1) - item.pivot) * item.size;
  const Vec2 size = Vec2(float(t->width), float(t->height)) / pixelsPerUnit;
  const float x0 = item.align == 0 ? lo.x : item.align == 2 ? hi.x - size.x : (lo.x + hi.x - size.x) * 0.5f;
  const float y0 = (lo.y + hi.y - size.y) * 0.5f;
  const Vec2 local[4] = {{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}};
  for (int i = 0; i < 4; ++i) corners[i] = map.ToScreen(Apply(item.world, local[i]));
  // Whole-pixel placement keeps the glyphs as sharp as they were rasterised.
  const Vec3 snap = glm::round(corners[0]) - corners[0];
  for (int i = 0; i < 4; ++i) corners[i] += snap;
  texture = t->id;
  return true;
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
