// The UI model: canvas scaling, element frames and rect tests, the pointer hit test.
#include "platform/UI.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TreeVersion.h"

namespace engine {

// Maps between screen pixels and canvas units, places elements in canvas space and finds the one
// under the pointer. Frames are built from the canvas downwards, each from its parent's size,
// pivot and safe insets, and are worked out afresh on each request. A pointer test walks the
// active canvases in sorting order, converts the screen point to canvas units and tests it against
// each candidate's frame. The list of canvases is cached and depends on TreeVersion being bumped
// when the trees change.
float Canvas::ScaleFor(Vec2 screen) const {
  return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

// Splits the pixels left over by the smaller scale evenly: a 1080x2400 screen with a 1080x1920
// reference has scale 1 and origin (0, 240).
Vec2 Canvas::OriginFor(Vec2 screen) const { return (screen - referenceResolution * ScaleFor(screen)) * 0.5f; }

// On that 1080x2400 screen the rect grows to (1080, 2400). A scale of 0 cannot be divided by and
// gives the plain reference resolution.
Vec2 Canvas::RectFor(Vec2 screen) const {
  const float scale = ScaleFor(screen);
  return scale > 0 ? glm::max(referenceResolution, screen / scale) : referenceResolution;
}

Insets Canvas::SafeInsets() const {
  if (!Engine::HasCurrent()) return {};
  const Insets px = Engine::Current().safeInsets();
  const float scale = ScaleFor(Engine::Current().ScreenSize());
  if (scale <= 0) return {};
  return {px.left / scale, px.bottom / scale, px.right / scale, px.top / scale};
}

Vec2 Canvas::Rect() const { return Engine::HasCurrent() ? RectFor(Engine::Current().ScreenSize()) : referenceResolution; }

Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen, Vec2 screenSize) {
  return (screen - canvas.OriginFor(screenSize)) / canvas.ScaleFor(screenSize) - canvas.referenceResolution * 0.5f;
}

Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint, Vec2 screenSize) {
  return (canvasPoint + canvas.referenceResolution * 0.5f) * canvas.ScaleFor(screenSize) + canvas.OriginFor(screenSize);
}

Canvas* CanvasOf(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

UIFrame UIFrameOf(const GameObject& obj) {
  UIFrame parent;
  // The climb ends at the nearest canvas, whose frame takes nothing from the objects above it.
  if (GameObject* p = obj.parent(); p && !obj.GetComponent<Canvas>()) parent = UIFrameOf(*p);
  return UIFrameIn(parent, obj);
}

namespace {
// How far an anchor at `a` (0..1) moves in from its edge: the low edge's inset at 0, none at
// the middle, the high edge's inset at 1.
float InsetShift(float a, float low, float high) { return a < 0.5f ? low * (1 - 2 * a) : -high * (2 * a - 1); }
}  // namespace

UIFrame UIFrameIn(const UIFrame& parent, const GameObject& obj) {
  if (Canvas* c = obj.GetComponent<Canvas>()) return {Mat4(1), c->Rect(), {0.5f, 0.5f}, c->SafeInsets()};
  UIFrame f{Mat4(1), parent.size, parent.pivot, parent.safe};
  Vec2 anchor{0, 0};
  if (auto* rt = obj.GetComponent<RectTransform>()) {
    f.pivot = rt->pivot;
    if (rt->stretch) {
      // Shifts the pivot so that both rects coincide: a pivot of (0, 0) in a centred 1080x1920
      // parent moves to (-540, -960).
      anchor = (rt->pivot - parent.pivot) * parent.size;
    } else {
      f.size = rt->size;
      // A fixed-size element has already moved in from the edge, so its children must not be inset
      // again.
      f.safe = {};
      // In a 1920-high parent with a top inset of 100, anchor (0.5, 1) gives y = 960 - 100 = 860.
      anchor = (rt->anchor - Vec2(0.5f)) * parent.size +
               Vec2(InsetShift(rt->anchor.x, parent.safe.left, parent.safe.right),
                    InsetShift(rt->anchor.y, parent.safe.bottom, parent.safe.top));
    }
  }
  const Transform& t = obj.transform;
  f.matrix = glm::translate(parent.matrix, Vec3(anchor, 0) + t.localPosition) * glm::mat4_cast(t.localRotation);
  f.matrix = glm::scale(f.matrix, t.localScale);
  return f;
}

bool UIFrame::Contains(Vec2 p) const {
  // UI lies in the canvas plane, so only the x-y part of the matrix matters: a z scale of 0
  // (a flat element) must still take the pointer.
  const glm::mat3 planar(glm::vec3(matrix[0].x, matrix[0].y, 0), glm::vec3(matrix[1].x, matrix[1].y, 0),
                         glm::vec3(matrix[3].x, matrix[3].y, 1));
  // An element with zero x or y scale has no inverse and takes no pointer.
  if (std::abs(glm::determinant(planar)) < 1e-12f) return false;
  const Vec3 local = glm::inverse(planar) * Vec3(p, 1);
  // The rect is measured from the pivot: size (100, 50) with pivot (0.5, 0) spans (-50, 0) to (50,
  // 50), edges included.
  const Vec2 lo = -pivot * size, hi = (Vec2(1) - pivot) * size;
  return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

Vec2 RectTransform::EffectiveSize() const { return UIFrameOf(gameObject()).size; }

void RectTransform::WorldCorners(Vec2 out[4]) const {
  const UIFrame f = UIFrameOf(gameObject());
  const Vec2 lo = -f.pivot * f.size, hi = (Vec2(1) - f.pivot) * f.size;
  const Vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  for (int i = 0; i < 4; ++i) out[i] = Vec2(f.matrix * glm::vec4(local[i], 0, 1));
}

bool RectTransform::Contains(Vec2 canvasPoint) const { return UIFrameOf(gameObject()).Contains(canvasPoint); }

std::vector<Canvas*> ActiveCanvases() {
  if (!Engine::HasCurrent()) return {};
  // The outermost enabled canvases on active objects, in creation order, kept while the scene
  // trees stay as they were; only their sorting orders are read afresh.
  static const Engine* owner = nullptr;
  static std::uint64_t version = 0;
  static std::vector<Canvas*> found;
  Engine& engine = Engine::Current();
  // The cached pointers hold only for this engine and tree version. The version starts at 0 and
  // the count at 1, so the first call fills the list.
  if (owner != &engine || version != TreeVersion::Current()) {
    found.clear();
    for (GameObject* o : engine.ObjectsInOrder()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      Canvas* c = o->GetComponent<Canvas>();
      // Only a canvas holder climbs its parents to learn whether it is nested.
      if (c && c->enabled() && !(o->parent() && CanvasOf(*o->parent()))) found.push_back(c);
    }
    owner = &engine;
    version = TreeVersion::Current();
  }
  std::vector<Canvas*> out = found;
  // Sorts a copy, and stably, so that canvases of equal order stay in creation order.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

namespace {
// Visits a parent before its children and siblings in order, so each later hit replaces the
// earlier one. An inactive object hides its whole subtree, but a child outside its parent's rect
// can still be hit.
void HitWalk(const GameObject& o, Vec2 screen, Vec2 screenSize, Graphic*& top) {
  if (!o.activeSelf() || o.destroyed()) return;
  for (Graphic* g : o.GetComponents<Graphic>()) {
    if (!g->enabled() || !g->raycastTarget) continue;
    // The nearest canvas sets the units, so a nested canvas is tested with its own scale.
    const Canvas* c = CanvasOf(o);
    if (c && UIFrameOf(o).Contains(ScreenToCanvas(*c, screen, screenSize))) top = g;
  }
  for (Transform* t : o.transform.children()) HitWalk(t->gameObject(), screen, screenSize, top);
}
}  // namespace

Graphic* RaycastUI(Vec2 screen, Vec2 screenSize) {
  Graphic* top = nullptr;
  // `top` carries over between canvases, so a hit in a later one wins.
  for (Canvas* c : ActiveCanvases()) HitWalk(c->gameObject(), screen, screenSize, top);
  return top;
}

Button* ButtonOf(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (Button* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() {
  return Engine::HasCurrent() ? Engine::Current().selectedUi_ : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) { Engine::Current().selectedUi_ = obj; }

}  // namespace engine
