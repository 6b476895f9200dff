// Draws a frame's draw list with OpenGL ES 3: lit meshes, blended world sprites, the UI.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameImage.h"

namespace engine {

class Camera;
class MeshPass;
class QuadBatch;
class TextCache;
class TextureCache;
struct GlTexture;

class GlRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when the shaders or font fail.
  explicit GlRenderer(const FontFile& font);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws `list` on a drawable of `screen` pixels through the current main camera.
  void Draw(const DrawList& list, Vec2 screen);
  // The pixels drawn so far (call before the buffers are swapped).
  FrameImage ReadPixels(Vec2 screen) const;
  // Waits until every command given so far has been carried out.
  void Finish() const;
  // Ends a frame: frees text and image textures that went unused.
  void EndFrame();
  // Keeps a copy of each frame drawn, so that a frame in which only some UI items changed can
  // redraw just their rectangle (for single-sampled drawables: a multisampled one is not copied).
  void KeepCopies(bool on) { keepCopies_ = on, copyValid_ = false; }
  // Draws `now` as the copy of `before` with the rectangle of the `changed` UI items drawn
  // again; false, with nothing drawn, when there is no copy or the rectangle is large.
  bool DrawChanged(const DrawList& now, const DrawList& before, const std::vector<std::size_t>& changed, Vec2 screen);
  // Memory held by the image files' textures.
  std::size_t TextureBytes() const;

 private:
  // Loads the scene's preloaded images, and while nothing shows, every image under the curtain.
  void LoadAhead(const DrawList& list);
  void DrawMeshes(const DrawList& list, const Camera& camera, const Mat4& viewProjection);
  void DrawWorld(const DrawList& list, const Camera& camera, const Mat4& viewProjection);
  // The plane of an opaque backdrop, its normal towards the camera.
  struct BackdropPlane {
    Vec3 at{0}, normal{0, 0, -1};
  };
  // Whether the first world item is an opaque sprite around the whole screen; its plane if so.
  bool HasBackdrop(const DrawList& list, const Mat4& viewProjection, Vec3 eye, BackdropPlane& plane);
  // Whether every vertex of a mesh item lies behind the backdrop's plane.
  static bool Behind(const DrawItem& item, const BackdropPlane& plane);
  void DrawUi(const DrawList& list, std::size_t count, Vec2 screen);
  bool UiImageCorners(const DrawItem& item, Vec2 screen, Vec3 corners[4]) const;
  bool IsCurtain(const DrawItem& item, Vec2 screen);
  // The item's colour premultiplied and darkened by the frame's curtains.
  Color Tint(Color c, bool dimmed = false) const;
  // The screen corners and texture of a UI item; false when it draws nothing.
  bool UiQuad(const DrawItem& item, Vec2 screen, Vec3 corners[4], unsigned& texture);
  bool UiTextQuad(const DrawItem& item, Vec2 screen, Vec3 corners[4], unsigned& texture);
  unsigned TextureOf(const DrawItem& item);
  const GlTexture& TextureFor(const DrawItem& item);

  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<QuadBatch> quads_;
  std::unique_ptr<MeshPass> meshes_;
  float fade_ = 1;  // what the frame's curtains leave of every colour
  // Copies the rectangle from the drawable to the kept copy (`toCopy`) or back.
  void CopyRect(bool toCopy, int x0, int y0, int x1, int y1, Vec2 screen);
  bool keepCopies_ = false, copyValid_ = false, partial_ = false;
  unsigned copyFbo_ = 0, copyTexture_ = 0;
  Vec2 copySize_{0, 0};
};

}  // namespace engine
