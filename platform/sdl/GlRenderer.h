// Draws a frame's draw list with OpenGL ES 3: lit meshes, blended world sprites, the UI.
#pragma once

#include <cstddef>
#include <memory>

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
  // Memory held by the image files' textures.
  std::size_t TextureBytes() const;

 private:
  // Loads the scene's preloaded images, and while nothing shows, every image under the curtain.
  void LoadAhead(const DrawList& list);
  void DrawMeshes(const DrawList& list, const Camera& camera, const Mat4& viewProjection);
  void DrawWorld(const DrawList& list, const Camera& camera, const Mat4& viewProjection);
  void DrawUi(const DrawList& list, std::size_t count, Vec2 screen);
  bool UiImageCorners(const DrawItem& item, Vec2 screen, Vec3 corners[4]) const;
  bool IsCurtain(const DrawItem& item, Vec2 screen);
  // The item's colour premultiplied and darkened by the frame's curtains.
  Color Tint(Color c, bool dimmed = false) const;
  void DrawUiImage(const DrawItem& item, Vec2 screen);
  void DrawUiText(const DrawItem& item, Vec2 screen);
  void DrawUiParticle(const DrawItem& item, Vec2 screen);
  unsigned TextureOf(const DrawItem& item);
  const GlTexture& TextureFor(const DrawItem& item);

  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<QuadBatch> quads_;
  std::unique_ptr<MeshPass> meshes_;
  float fade_ = 1;  // what the frame's curtains leave of every colour
};

}  // namespace engine
