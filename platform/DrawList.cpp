// Collects what the current scene shows: meshes, world sprites and particles, UI elements.
#include "platform/DrawList.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TreeVersion.h"
#include "platform/UI.h"

namespace engine {

namespace {

// Turns the scene into flat lists of items and compares two such lists. CollectDrawList reads the
// camera first, because item depths are measured from it, then gathers meshes, sprites and
// particles from the objects WorldVisuals keeps, sorts the world items and walks the canvases with
// WalkUI. SameFrame and ChangedItems both rest on the Same overloads and SameStage, so they agree
// on what counts as a difference. The object list, the pass number and the list sizes live in
// statics that carry over from one collection to the next.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void AddParticles(const ParticleSystem& ps, std::vector<DrawItem>& out, const auto& depthOf) {
  for (const auto& p : ps.particles()) {
    DrawItem it;
    it.kind = DrawItem::Kind::Particle;
    it.object = &ps.gameObject();
    it.sprite = ps.sprite;
    // The colour runs from start to end over the particle's life: age 0.5 of lifetime 2 gives a
    // quarter of the way. The ratio is capped at 1, and a lifetime of 0 shows the end colour
    // instead of dividing by zero.
    it.color = Lerp(ps.startColor, ps.endColor, p.lifetime > 0 ? std::min(1.0f, p.age / p.lifetime) : 1.0f);
    // The particle's position is used as it stands; the object's own transform is not applied
    // here.
    it.world = glm::translate(Mat4(1), p.position);
    it.size = {p.size, p.size};
    it.sortingOrder = ps.sortingOrder;
    it.depth = depthOf(p.position);
    out.push_back(std::move(it));
  }
}

// The image, text or particle system that is `c`, if any (an object holds few of each).
template <class T>
T* As(const GameObject& o, const Component* c) {
  T* found = nullptr;
  o.ForEachComponent<T>([&](T* t) {
    // Both sides are compared as Component pointers, so the result is null when c is a component
    // of another type.
    if (static_cast<const Component*>(t) == c) found = t;
  });
  return found;
}

// `parentFrame` is the frame of the object's parent, handed down so no element climbs the tree.
void WalkUI(const GameObject& o, const UIFrame& parentFrame, DrawList& dl) {
  // Children are reached only through their parent, so an inactive or destroyed element hides its
  // whole subtree.
  if (!o.activeSelf() || o.destroyed()) return;
  // Worked out even for an object that shows nothing, since its children are placed relative to
  // this frame.
  const UIFrame f = UIFrameIn(parentFrame, o);
  const bool hasVisual = o.GetComponent<Graphic>() || o.GetComponent<ParticleSystem>();
  if (hasVisual) {
    const Button* b = ButtonOf(o);
    const bool dimmed = b && !b->LooksUsable();
    // In the order the components were added.
    o.ForEachComponent<Component>([&](Component* c) {
      if (!c->enabled()) return;
      DrawItem it;
      it.object = &o;
      it.world = f.matrix;
      it.size = f.size;
      it.pivot = f.pivot;
      it.dimmed = dimmed;
      if (auto* img = As<Image>(o, c)) {
        it.kind = DrawItem::Kind::UIImage;
        it.sprite = img->sprite;
        it.color = img->color;
        it.preserveAspect = img->preserveAspect;
      } else if (auto* txt = As<Text>(o, c)) {
        it.kind = DrawItem::Kind::UIText;
        it.text = txt->text;
        it.fontSize = txt->fontSize;
        it.align = int(txt->alignment);
        it.color = txt->color;
        it.bold = txt->bold;
      } else if (auto* ps = As<ParticleSystem>(o, c); ps && ps->inCanvas) {
        // Canvas particles get depth 0 because the UI list is never sorted by depth; they are
        // drawn where the walk meets them. They bring their own items, so the one prepared above
        // is dropped.
        AddParticles(*ps, dl.ui, [](const Vec3&) { return 0.0f; });
        return;
      } else {
        return;
      }
      dl.ui.push_back(std::move(it));
    });
  }
  // Children come after their parent in the list and are therefore drawn over it.
  for (Transform* t : o.transform.children()) WalkUI(t->gameObject(), f, dl);
}

// Orders the world items by sorting order, then back to front, keeping ties in collection
// order; the items move once, the sort works on small keys.
void SortWorld(std::vector<DrawItem>& items) {
  struct Key {
    int order;
    float depth;
    std::size_t index;
  };
  std::vector<Key> keys(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keys[i] = {items[i].sortingOrder, items[i].depth, i};
  // Items of (order 0, depth 5), (order 0, depth 9) and (order 1, depth 2) come out with depths 9,
  // 5, 2: the higher order is drawn last, whatever its depth.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
  std::vector<DrawItem> sorted;
  sorted.reserve(items.size());
  // The moved-from items stay behind in the old vector, which is replaced right after; each index
  // occurs once in keys, so no item is moved twice.
  for (const Key& k : keys) sorted.push_back(std::move(items[k.index]));
  items = std::move(sorted);
}

// The objects that may show something in the world (a mesh, sprites or particles), in
// creation order, active or not; kept while the scene trees stay as they were.
const std::vector<GameObject*>& WorldVisuals(const Engine& engine) {
  static const Engine* owner = nullptr;
  static std::uint64_t version = 0;
  static std::vector<GameObject*> visuals;
  // The version alone would not do, because another engine could ask while the trees are
  // unchanged.
  if (owner == &engine && version == TreeVersion::Current()) return visuals;
  visuals.clear();
  for (GameObject* o : engine.ObjectsInOrder())
    if (!o->destroyed() && ((o->GetComponent<MeshFilter>() && o->GetComponent<MeshRenderer>()) ||
                            o->GetComponent<SpriteRenderer>() || o->GetComponent<ParticleSystem>()))
      visuals.push_back(o);
  owner = &engine;
  version = TreeVersion::Current();
  return visuals;
}

bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A field added to DrawItem must be compared here too, or a change in it will not count as a new
// picture. Values are compared exactly, without tolerance, and the mesh by its address. The text
// comes last, so strings are compared only when all else matches.
bool Same(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.object == b.object && a.sprite == b.sprite && a.mesh == b.mesh &&
         a.fontSize == b.fontSize && a.align == b.align && Same(a.color, b.color) && a.world == b.world &&
         a.size == b.size && a.pivot == b.pivot && a.tiled == b.tiled && a.dimmed == b.dimmed &&
         a.preserveAspect == b.preserveAspect && a.bold == b.bold && a.sortingOrder == b.sortingOrder &&
         a.depth == b.depth && a.text == b.text;
}

// Compares position by position, so the same items in another order count as different.
bool Same(const std::vector<DrawItem>& a, const std::vector<DrawItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}

bool Same(const CanvasView& a, const CanvasView& b) {
  return a.canvas == b.canvas && a.scale == b.scale && a.origin == b.origin &&
         a.referenceResolution == b.referenceResolution;
}

}  // namespace

namespace {
// Everything but the world sprites and the UI items shows alike.
bool SameStage(const DrawList& a, const DrawList& b) {
  if (a.screen != b.screen || !Same(a.background, b.background) || a.hasCamera != b.hasCamera) return false;
  // Without a camera in either list the pose and lens fields hold only their defaults, so they are
  // not looked at.
  if (a.hasCamera && (a.cameraPose != b.cameraPose || a.fieldOfView != b.fieldOfView || a.nearClip != b.nearClip ||
                      a.farClip != b.farClip))
    return false;
  if (a.canvases.size() != b.canvases.size()) return false;
  for (std::size_t i = 0; i < a.canvases.size(); ++i)
    if (!Same(a.canvases[i], b.canvases[i])) return false;
  return Same(a.meshes, b.meshes);
}

// Both lists must have the same length, since before is read with the indices of now; ChangedItems
// checks that first.
void AddChanged(const std::vector<DrawItem>& now, const std::vector<DrawItem>& before, std::vector<std::size_t>& out) {
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!Same(now[i], before[i])) out.push_back(i);
}
}  // namespace

bool SameFrame(const DrawList& a, const DrawList& b) { return SameStage(a, b) && Same(a.world, b.world) && Same(a.ui, b.ui); }

std::optional<FrameChanges> ChangedItems(const DrawList& now, const DrawList& before) {
  if (now.world.size() != before.world.size() || now.ui.size() != before.ui.size() || !SameStage(now, before))
    return std::nullopt;
  // An empty result means that the pictures are equal, while nullopt means that more changed than
  // single items. If only the text of UI item 7 differs, ui holds 7 and world is empty.
  FrameChanges changed;
  AddChanged(now.world, before.world, changed.world);
  AddChanged(now.ui, before.ui, changed.ui);
  return changed;
}

DrawList CollectDrawList(Engine& engine) {
  DrawList dl;
  const Camera* cam = Camera::Main();
  dl.background = cam ? cam->background : Color::Black();
  dl.screen = engine.ScreenSize();
  if (engine.HasScene()) dl.preloads = engine.scene().preloads();
  if (cam) {
    dl.hasCamera = true;
    dl.cameraPose = cam->transform().WorldMatrix();
    // A screen height of 0 would divide by zero, so the camera's plain field of view is used then.
    dl.fieldOfView = dl.screen.y > 0 ? cam->FieldOfViewFor(dl.screen.x / dl.screen.y) : cam->fieldOfView;
    dl.nearClip = cam->nearClip;
    dl.farClip = cam->farClip;
  }
  const Vec3 camPos = cam ? cam->transform().position() : Vec3(0);
  const Vec3 camFwd = cam ? cam->transform().rotation() * Vec3(0, 0, 1) : Vec3(0, 0, 1);
  // Depth is measured along the view direction, not as straight distance: from a camera at z = -10
  // looking along +z, an item at (3, 0, 5) has depth 15. Without a camera it is measured from the
  // origin along +z.
  const auto depthOf = [&](const Vec3& p) { return glm::dot(p - camPos, camFwd); };

  // World matrices are worked out once per object and collection, and only for objects
  // that show something (or their parents).
  static std::uint64_t passes = 0;
  // A new number for each collection keeps matrices worked out in an earlier one from being taken
  // for current.
  const std::uint64_t pass = ++passes;
  // Room for as many items as last time, so the lists do not grow item by item.
  static std::size_t lastMeshes = 0, lastWorld = 0, lastUi = 0;
  dl.meshes.reserve(lastMeshes);
  dl.world.reserve(lastWorld);
  dl.ui.reserve(lastUi);
  for (GameObject* o : WorldVisuals(engine)) {
    // The kept list also holds inactive objects, so activity is tested at every collection.
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    const auto world = [&]() -> const Mat4& { return o->transform.WorldMatrixInPass(pass); };
    auto* mf = o->GetComponent<MeshFilter>();
    auto* mr = o->GetComponent<MeshRenderer>();
    if (mf && mf->mesh && mr && mr->enabled()) {
      DrawItem it;
      it.kind = DrawItem::Kind::Mesh;
      it.object = o;
      it.mesh = mf->mesh.get();
      it.color = mr->color;
      it.world = world();
      it.depth = depthOf(Vec3(it.world[3]));
      dl.meshes.push_back(std::move(it));
    }
    o->ForEachComponent<SpriteRenderer>([&](SpriteRenderer* sr) {
      if (!sr->enabled() || !sr->sprite) return;
      DrawItem it;
      it.kind = DrawItem::Kind::Sprite;
      it.object = o;
      it.sprite = sr->sprite;
      it.color = sr->color;
      it.world = world();
      it.tiled = sr->drawMode == SpriteRenderer::DrawMode::Tiled;
      // A tiled sprite fills the size set on its renderer; any other takes the sprite's own world
      // size.
      it.size = it.tiled ? sr->size : sr->sprite->WorldSize();
      it.sortingOrder = sr->sortingOrder;
      it.depth = depthOf(Vec3(it.world[3]));
      dl.world.push_back(std::move(it));
    });
    o->ForEachComponent<ParticleSystem>([&](ParticleSystem* ps) {
      // Systems marked inCanvas are left to WalkUI; adding them here as well would draw them
      // twice.
      if (ps->enabled() && !ps->inCanvas) AddParticles(*ps, dl.world, depthOf);
    });
  }
  // Only the world list is sorted; the UI list must keep the order of the walk.
  SortWorld(dl.world);
  for (Canvas* c : ActiveCanvases()) {
    dl.canvases.push_back({c, c->ScaleFor(dl.screen), c->OriginFor(dl.screen), c->referenceResolution});
    // The walk starts from a default frame, so UI items stay in canvas units; the scale and origin
    // for this screen travel separately in the CanvasView.
    WalkUI(c->gameObject(), UIFrame{}, dl);
  }
  lastMeshes = dl.meshes.size(), lastWorld = dl.world.size(), lastUi = dl.ui.size();
  return dl;
}

}  // namespace engine
