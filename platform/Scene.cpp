// Scene object ownership, creation and lookups.
#include "platform/Scene.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "platform/TreeVersion.h"

namespace engine {

namespace {
// One counter for all scenes, so that serials still give the creation order after an object moves
// to another scene.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

Scene::~Scene() {
  // Free children before parents' vectors go; objects never touch each other when freed.
  objects_.clear();
  TreeVersion::Bump();
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
  // A child is created in its parent's scene, even when another scene was asked.
  if (parent && &parent->scene() != this) return parent->scene().Create(std::move(name), parent);
  auto obj = std::make_unique<GameObject>(*this, std::move(name), nextSerial++);
  // The object lives on the heap, so this reference outlasts the move of its pointer and any
  // growth of objects_.
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  TreeVersion::Bump();
  if (parent) ref.transform.SetParent(&parent->transform, false);
  return ref;
}

// Sprites are told apart by address, not by path: two objects sharing one sprite add one entry. A
// sprite already listed keeps its entry and its `kept` flag, and one without a file is skipped.
void Scene::PreloadCarried() {
  std::set<const Sprite*> known;
  for (const SpritePreload& p : preloads_) known.insert(p.sprite.get());
  const auto add = [&](const SpritePtr& s) {
    if (s && !s->path.empty() && known.insert(s.get()).second) preloads_.push_back({s, false});
  };
  for (const auto& o : objects_) {
    if (auto* r = o->GetComponent<SpriteRenderer>()) add(r->sprite);
    if (auto* i = o->GetComponent<Image>()) add(i->sprite);
    if (auto* p = o->GetComponent<ParticleSystem>()) add(p->sprite);
  }
}

GameObject& Scene::CreatePrimitiveCube(std::string name, GameObject* parent) {
  GameObject& obj = Create(std::move(name), parent);
  obj.AddComponent<MeshFilter>().mesh = Mesh::Cube();
  obj.AddComponent<MeshRenderer>();
  obj.AddComponent<BoxCollider>();
  return obj;
}

// A repeated call does nothing. An object the current engine owns is only handed over as a
// request; otherwise the whole subtree is freed before this returns, and references into it
// dangle.
void Scene::Destroy(GameObject& obj) {
  if (obj.destroyed()) return;
  if (Engine::HasCurrent() && Engine::Current().Owns(obj)) {
    Engine::Current().RequestDestroy(obj);
    return;
  }
  // A scene outside any engine: no lifecycle, free at once.
  const std::vector<GameObject*> all = obj.Subtree();
  // The list was taken while the tree was whole; from here on the loops use it and need not walk
  // links between objects being freed.
  for (GameObject* o : all) o->destroyed_ = true;
  TreeVersion::Bump();
  obj.transform.SetParent(nullptr, false);
  // Dropping the returned pointer frees the object.
  for (GameObject* o : all) o->scene().Release(*o);
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// A snapshot: objects created later are not in it, and its pointers dangle once their objects are
// freed.
std::vector<GameObject*> Scene::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (!o->destroyed()) out.push_back(o.get());
  return out;
}

// Takes ownership. objects_ is sorted by serial, which the binary search needs: with 3, 7 and 9
// present, serial 5 goes in before 7.
GameObject& Scene::Adopt(std::unique_ptr<GameObject> obj) {
  obj->scene_ = this;
  GameObject& ref = *obj;
  // Keep creation order.
  auto at = std::upper_bound(objects_.begin(), objects_.end(), ref.serial(),
                             [](std::uint64_t s, const std::unique_ptr<GameObject>& o) { return s < o->serial(); });
  objects_.insert(at, std::move(obj));
  TreeVersion::Bump();
  return ref;
}

// Hands ownership to the caller, or gives null when the object is not in this scene. The object's
// scene_ still names this scene until Adopt changes it.
std::unique_ptr<GameObject> Scene::Release(GameObject& obj) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&obj](auto& p) { return p.get() == &obj; });
  if (it == objects_.end()) return nullptr;
  auto out = std::move(*it);
  objects_.erase(it);
  TreeVersion::Bump();
  return out;
}

// Only ownership moves, object by object; parent links and transforms are not touched here.
void Scene::MoveIn(GameObject& obj) {
  const std::vector<GameObject*> all = obj.Subtree();
  for (GameObject* o : all) {
    if (&o->scene() == this) continue;
    if (auto owned = o->scene().Release(*o)) Adopt(std::move(owned));
  }
}

}  // namespace engine
