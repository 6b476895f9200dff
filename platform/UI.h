// The user-interface model: canvas, rect transforms, images, texts, buttons, selection.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

namespace engine {

class GameObject;

// Root of a UI tree; its rect is the reference resolution, scaled to fit the screen.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;
  // Its elements that catch the pointer also hide the world's colliders under them (a
  // full-screen curtain); other canvases leave the world to take presses.
  bool shieldsWorld = false;
  // Canvas units to screen pixels, and the pixel offset of the canvas's lower-left corner.
  float ScaleFor(Vec2 screen) const;
  Vec2 OriginFor(Vec2 screen) const;
  // The canvas's rect in canvas units: the reference resolution widened or heightened to the
  // screen's shape, so that stretched elements and edge anchors reach the screen's edges.
  Vec2 RectFor(Vec2 screen) const;
  // RectFor the current engine's screen (the reference resolution without an engine).
  Vec2 Rect() const;
  // The current engine's safe-area insets in canvas units.
  Insets SafeInsets() const;
};

// Size and pivot of a UI element; the object's local position is relative to its
// parent's pivot, in canvas units (y up).
class RectTransform : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  bool stretch = false;  // fills the parent's rect, whatever `size` says
  // The point of the parent's rect (0..1 each way) that the local position counts from;
  // (0.5, 1) keeps an element a fixed distance below its parent's top edge.
  Vec2 anchor{0.5f, 0.5f};
  Vec2 EffectiveSize() const;
  // Corners in canvas units (origin at the canvas centre), after every parent's transform.
  void WorldCorners(Vec2 out[4]) const;
  bool Contains(Vec2 canvasPoint) const;
};

// An element with a colour; the raycast target flag makes it catch the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

class Image : public Graphic {
 public:
  SpritePtr sprite;
  bool preserveAspect = false;
};

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  int fontSize = 48;
  Align alignment = Align::Center;
  bool bold = false;
  Text() { raycastTarget = false; }
};

class Button : public Component {
 public:
  bool interactable = true;
  // When set, the button is drawn dimmed while this says false, as it is while not
  // interactable: for a button whose press can do nothing now. Presses are not affected.
  std::function<bool()> looksAvailable;
  // When set, the interactable button takes a click only while this says true, asked as the
  // click comes: for a button usable once its fade-in has drawn it, with no frame between.
  std::function<bool()> takesClicksWhen;
  // Whether a click now is taken.
  bool TakesClicks() const { return interactable && (!takesClicksWhen || takesClicksWhen()); }
  // Whether the button is drawn as usable: only while it takes clicks.
  bool LooksUsable() const { return TakesClicks() && (!looksAvailable || looksAvailable()); }
  Event<> onClick;
  void AddListener(Delegate<> d) { onClick.Add(std::move(d)); }
  void RemoveListener(const Delegate<>& d) { onClick.Remove(d); }
};

// The element that the pointer last selected (pressed on), or null.
struct EventSystem {
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* obj);
};

// An element's pivot frame in canvas space: matrix, rect size and pivot.
struct UIFrame {
  Mat4 matrix{1};
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  // The screen's safe-area insets in canvas units: a canvas's frame has them, and so does each
  // frame that spans its parent; children anchored towards an edge keep inside them.
  Insets safe;
  // True when a canvas-space point lies inside the rect.
  bool Contains(Vec2 canvasPoint) const;
};
// The frame of any object under a canvas; an object without a RectTransform spans its parent.
UIFrame UIFrameOf(const GameObject& obj);
// The frame of an object whose parent has `parentFrame` (a tree walk's step of UIFrameOf).
UIFrame UIFrameIn(const UIFrame& parentFrame, const GameObject& obj);
// Root canvases that are active and enabled in the current engine, by sorting order.
std::vector<Canvas*> ActiveCanvases();
// The topmost active raycast-target graphic under a screen point, or null.
Graphic* RaycastUI(Vec2 screen, Vec2 screenSize);
// The button on the object or its nearest ancestor carrying one, or null.
Button* ButtonOf(const GameObject& obj);

// Canvas-space point (origin at the canvas centre, y up) of a screen point.
Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen, Vec2 screenSize);
// Screen point of a canvas-space point.
Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint, Vec2 screenSize);
// The canvas above an object, or null.
Canvas* CanvasOf(const GameObject& obj);

}  // namespace engine
