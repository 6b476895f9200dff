// What a frame shows, collected from the scene tree: the renderer draws it, headless records it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace engine {

class Engine;
class GameObject;
class Canvas;
struct Mesh;

struct DrawItem {
  enum class Kind { Mesh, Sprite, Particle, UIImage, UIText };
  Kind kind = Kind::Sprite;
  const GameObject* object = nullptr;
  SpritePtr sprite;        // Sprite, Particle, UIImage
  std::string text;        // UIText
  int fontSize = 0;        // UIText, canvas units
  int align = 1;           // UIText: 0 left, 1 centre, 2 right
  Color color;
  Mat4 world{1};           // world matrix (world items) or canvas matrix (UI items)
  Vec2 size{1, 1};         // quad size: world units (world items) or canvas units (UI)
  Vec2 pivot{0.5f, 0.5f};  // UI
  bool tiled = false;      // Sprite drawn tiled over `size`
  bool dimmed = false;     // UI element of a button that is not usable now
  bool preserveAspect = false;  // UIImage
  bool bold = false;            // UIText
  const Mesh* mesh = nullptr;   // Mesh
  int sortingOrder = 0;
  float depth = 0;         // distance from the camera (world items)
};

// Where a canvas lies on the screen of the frame.
struct CanvasView {
  const Canvas* canvas = nullptr;
  float scale = 1;
  Vec2 origin{0, 0};
  Vec2 referenceResolution{0, 0};
};

struct DrawList {
  std::vector<DrawItem> meshes;  // opaque, any order
  std::vector<DrawItem> world;   // sprites and particles, back to front
  std::vector<DrawItem> ui;      // canvas elements in hierarchy order, canvases by sorting order
  Color background;
  // The main camera's pose and lens (world items are seen through it), and the canvases.
  bool hasCamera = false;
  Mat4 cameraPose{1};
  float fieldOfView = 0, nearClip = 0, farClip = 0;  // the vertical field of view on this screen
  std::vector<CanvasView> canvases;
  Vec2 screen{0, 0};
  // Images the scene will show later (Scene::Preload); not part of the picture.
  std::vector<SpritePreload> preloads;
};

// Collects what the current scene of `engine` shows through its main camera.
DrawList CollectDrawList(Engine& engine);

// True when the two lists draw the same picture: every item, the camera, the canvases, the
// background and the screen size are alike. A backend need not draw a frame equal to the one
// it last presented.
bool SameFrame(const DrawList& a, const DrawList& b);

}  // namespace engine

namespace engine {

// The world and UI items of `now` that differ from those of `before` (by index) when nothing
// else does: the same number of world and UI items, and the same meshes, camera, canvases,
// background and screen. Nothing when more than those items changed.
struct FrameChanges {
  std::vector<std::size_t> world, ui;
  bool empty() const { return world.empty() && ui.empty(); }
};
std::optional<FrameChanges> ChangedItems(const DrawList& now, const DrawList& before);

}  // namespace engine
