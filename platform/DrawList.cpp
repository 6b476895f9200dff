// Collects what the current scene shows: meshes, world sprites and particles, UI elements.
#include "platform/DrawList.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

namespace engine {

namespace {

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void AddParticles(const ParticleSystem& ps, std::vector<DrawItem>& out, const auto& depthOf) {
  for (const auto& p : ps.particles()) {
    DrawItem it;
    it.kind = DrawItem::Kind::Particle;
    it.object = &ps.gameObject();
    it.sprite = ps.sprite;
    it.color = Lerp(ps.startColor, ps.endColor, p.lifetime > 0 ? std::min(1.0f, p.age / p.lifetime) : 1.0f);
    it.world = glm::translate(Mat4(1), p.position);
    it.size = {p.size, p.size};
    it.sortingOrder = ps.sortingOrder;
    it.depth = depthOf(p.position);
    out.push_back(std::move(it));
  }
}

// `parentFrame` is the frame of the object's parent, handed down so no element climbs the tree.
void WalkUI(const GameObject& o, const UIFrame& parentFrame, DrawList& dl) {
  if (!o.activeSelf() || o.destroyed()) return;
  const UIFrame f = UIFrameIn(parentFrame, o);
  const bool hasVisual = o.GetComponent<Graphic>() || o.GetComponent<ParticleSystem>();
  if (hasVisual) {
    const Button* b = ButtonOf(o);
    const bool dimmed = b && !b->LooksUsable();
    for (Component* c : o.Components()) {
      if (!c->enabled()) continue;
      DrawItem it;
      it.object = &o;
      it.world = f.matrix;
      it.size = f.size;
      it.pivot = f.pivot;
      it.dimmed = dimmed;
      if (auto* img = dynamic_cast<Image*>(c)) {
        it.kind = DrawItem::Kind::UIImage;
        it.sprite = img->sprite;
        it.color = img->color;
      } else if (auto* txt = dynamic_cast<Text*>(c)) {
        it.kind = DrawItem::Kind::UIText;
        it.text = txt->text;
        it.fontSize = txt->fontSize;
        it.align = int(txt->alignment);
        it.color = txt->color;
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(c); ps && ps->inCanvas) {
        AddParticles(*ps, dl.ui, [](const Vec3&) { return 0.0f; });
        continue;
      } else {
        continue;
      }
      dl.ui.push_back(std::move(it));
    }
  }
  for (Transform* t : o.transform.children()) WalkUI(t->gameObject(), f, dl);
}

}  // namespace

DrawList CollectDrawList(Engine& engine) {
  DrawList dl;
  const Camera* cam = Camera::Main();
  dl.background = cam ? cam->background : Color::Black();
  const Vec3 camPos = cam ? cam->transform().position() : Vec3(0);
  const Vec3 camFwd = cam ? cam->transform().rotation() * Vec3(0, 0, 1) : Vec3(0, 0, 1);
  const auto depthOf = [&](const Vec3& p) { return glm::dot(p - camPos, camFwd); };

  for (GameObject* o : engine.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    // The world matrix is worked out once per object, and only for one that shows something.
    std::optional<Mat4> worldOf;
    const auto world = [&]() -> const Mat4& {
      if (!worldOf) worldOf = o->transform.WorldMatrix();
      return *worldOf;
    };
    auto* mf = o->GetComponent<MeshFilter>();
    auto* mr = o->GetComponent<MeshRenderer>();
    if (mf && mf->mesh && mr && mr->enabled()) {
      DrawItem it;
      it.kind = DrawItem::Kind::Mesh;
      it.object = o;
      it.color = mr->color;
      it.world = world();
      it.depth = depthOf(Vec3(it.world[3]));
      dl.meshes.push_back(std::move(it));
    }
    for (SpriteRenderer* sr : o->GetComponents<SpriteRenderer>()) {
      if (!sr->enabled() || !sr->sprite) continue;
      DrawItem it;
      it.kind = DrawItem::Kind::Sprite;
      it.object = o;
      it.sprite = sr->sprite;
      it.color = sr->color;
      it.world = world();
      it.tiled = sr->drawMode == SpriteRenderer::DrawMode::Tiled;
      it.size = it.tiled ? sr->size : sr->sprite->WorldSize();
      it.sortingOrder = sr->sortingOrder;
      it.depth = depthOf(Vec3(it.world[3]));
      dl.world.push_back(std::move(it));
    }
    for (ParticleSystem* ps : o->GetComponents<ParticleSystem>())
      if (ps->enabled() && !ps->inCanvas) AddParticles(*ps, dl.world, depthOf);
  }
  std::stable_sort(dl.world.begin(), dl.world.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });
  for (Canvas* c : ActiveCanvases()) WalkUI(c->gameObject(), UIFrame{}, dl);
  return dl;
}

}  // namespace engine
