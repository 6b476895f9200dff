// Draws a frame's draw list with OpenGL ES 3: lit meshes, blended world sprites, the UI.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/sdl/ChangedRects.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameImage.h"

namespace engine {

class Camera;
class MeshPass;
class QuadBatch;
class ImagesAhead;
struct Mesh;
class TextCache;
class TextureCache;
struct GlTexture;

class DrawnSizes;
class FadedCopy;
class GlRenderer {
 public:
  // Needs a current GL context; throws std::runtime_error when the shaders fail. Quads draw
  // with up to `quadUnits` textures a draw (0: as many as a batch takes).
  explicit GlRenderer(std::unique_ptr<TextCache> texts, int quadUnits = 0);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws `list` on a drawable of `screen` pixels through the current main camera; with
  // `intoCopy` false straight to the drawable, keeping no copy (a frame that moves too much for
  // the next to be drawn in part).
  void Draw(const DrawList& list, Vec2 screen, bool intoCopy = true);
  // The pixels drawn so far (call before the buffers are swapped).
  FrameImage ReadPixels(Vec2 screen) const;
  // Waits until every command given so far has been carried out.
  void Finish() const;
  // Ends a frame: frees text and image textures that went unused.
  void EndFrame();
  // Draws each frame into a kept copy, undarkened by its curtains, and shows the copy darkened:
  // a frame in which only some sprites and UI items changed redraws just their rectangles, and
  // one in which only the curtains changed draws nothing but the copy (for single-sampled
  // drawables: a multisampled one is drawn directly).
  void KeepCopies(bool on) { keepCopies_ = on, copyValid_ = false; }
  // Draws `now` as the copy of `before` with the rectangles of the `changed` world and UI items
  // drawn again, under `now`'s curtains; false, with nothing drawn, when there is no copy, the
  // rectangles are large, a changed sprite reaches behind the eye or the curtains hide everything.
  bool DrawChanged(const DrawList& now, const DrawList& before, const FrameChanges& changed, Vec2 screen);
  // After DrawChanged refused: whether the whole frame is worth drawing into a copy (false when
  // the change was too large, so the next frame is likely drawn whole too).
  bool CopyWanted() const { return copyWanted_; }
  // Whether the back buffer still holds what it showed after `swap`: tried with three frames.
  bool BackBufferKept(const std::function<void()>& swap);
  // When the back buffer keeps its frame, a frame in which only some sprites and UI items
  // changed shows only their rectangles of the copy.
  void KeepBackBuffer(bool on) { backKept_ = on; }
  // The images `ahead` decodes are taken from it in the next frame instead of decoded again.
  void DecodedBy(std::shared_ptr<ImagesAhead> ahead);
  // Memory held by the image files' textures.
  std::size_t TextureBytes() const;
  // From now on notes the size at which each image shows, for DrawnTextureBytes().
  void NoteDrawnSizes();
  // What the images drawn since NoteDrawnSizes() would hold at the largest size they showed.
  std::size_t DrawnTextureBytes() const;
  // The largest size each of those images showed at: "WIDTH HEIGHT FILE" lines.
  std::string DrawnSizesTable() const;
  // Image files decoded, and of them those decoded in frames that showed more than the first
  // glimpse of a scene under its lifting curtain (hitches).
  long Decodes() const;
  long DecodesWhileShown() const { return shownDecodes_; }

 private:
  // Loads the scene's preloaded images, and while nothing shows, every image under the curtain.
  void LoadAhead(const DrawList& list);
  // The world corners and texture coordinates of a sprite or particle seen through `view`.
  static void WorldQuad(const DrawItem& item, const Quat& view, Vec3 corners[4], Vec2 uv[4]);
  // World corners to drawable pixels; false when one lies behind the eye.
  static bool ScreenCorners(const Mat4& viewProjection, Vec2 screen, Vec3 corners[4]);
  // While a rectangle is drawn again: whether drawable points, or a mesh, lie wholly outside it.
  bool OutsidePart(const Vec3* points, std::size_t count) const;
  bool MeshOutsidePart(const Mesh& mesh, const Mat4& clipFromModel) const;
  // The plane of an opaque backdrop, its normal towards the camera.
  struct BackdropPlane {
    Vec3 at{0}, normal{0, 0, -1};
    float ground = 0;                     // how far behind it the flat ground lies, where OnFlatGround found one
    const DrawItem* groundItem = nullptr;  // and that ground's mesh
  };
  // Whether the first world item is an opaque sprite around the whole screen; its plane if so.
  bool HasBackdrop(const DrawList& list, const Mat4& viewProjection, Vec3 eye, BackdropPlane& plane);
  // Whether every vertex of a mesh item lies behind the backdrop's plane.
  static bool Behind(const DrawItem& item, const BackdropPlane& plane);
  // Whether the meshes behind the backdrop are one flat mesh parallel to it that fills the
  // screen; sets the plane's `ground` and `groundItem` if so.
  static bool OnFlatGround(const DrawList& list, const Mat4& viewProjection, Vec3 eye, BackdropPlane& plane);
  void DrawBackdropFirst(const DrawItem& item, const Camera& camera, const Mat4& viewProjection, const BackdropPlane& plane);
  // The meshes but `ground` (whose depth the backdrop drew); those wholly behind `backdrop` draw
  // only their depth.
  void DrawMeshes(const DrawList& list, const Camera& camera, const Mat4& viewProjection, const BackdropPlane* backdrop,
                  const DrawItem* ground);
  // The world sprites and particles from the `from`th.
  void DrawWorld(const DrawList& list, const Camera& camera, const Mat4& viewProjection, std::size_t from);
  void AddWorldQuad(const DrawItem& item, const Quat& view, const Mat4& viewProjection);
  void DrawUi(const DrawList& list, std::size_t count, Vec2 screen);
  // Turns blending on or off for the quads added from now on.
  void Blend(bool on);
  bool blending_ = true;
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
  static constexpr float kNearlyCovered = 0.05f;
  bool shown_ = false;  // this frame showed something
  long decodesBefore_ = 0, shownDecodes_ = 0;
  // The first UI item of the trailing run of curtains, and what they leave of every colour.
  std::size_t CurtainsFrom(const DrawList& list, Vec2 screen, float& fade);
  // The kept copy, with a depth buffer, at the screen's size.
  void PrepareCopy(Vec2 screen);
  // Shows the copy on the drawable, its colours times `fade`: only `rects` of it where the back
  // buffer keeps the last frame, shown with the same darkening.
  void ShowCopy(float fade, Vec2 screen, const std::vector<PixelRect>* rects = nullptr);
  bool keepCopies_ = false, copyValid_ = false, partial_ = false, backKept_ = false, copyWanted_ = true;
  PixelRect part_;  // the rectangle drawn again while partial_
  float shownFade_ = -1;  // the darkening of what the back buffer shows; -1: unknown
  unsigned copyFbo_ = 0, copyTexture_ = 0, copyDepth_ = 0;
  std::unique_ptr<FadedCopy> fadedCopy_;  // made at the first fade
  std::unique_ptr<DrawnSizes> drawnSizes_;  // none: sizes are not noted
  // Notes the on-screen size of an image item's texture from its quad's screen corners, and
  // has a reduced texture that shows larger loaded again whole.
  void NoteDrawn(const DrawItem& item, const Vec3 corners[4], const Vec2 uv[4]);
  Vec2 screen_{0, 0};  // the drawable of the frame being drawn
  Vec2 copySize_{0, 0};
};

}  // namespace engine
