// Scene objects: active state, components and tree queries.
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TreeVersion.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName, std::uint64_t serial)
    : name(std::move(objectName)), scene_(&scene), serial_(serial) {}

// The scene frees all objects together, so an object never touches others here.
GameObject::~GameObject() = default;

// Stamps the answer with the tree version it was worked out under. An object with active_ set
// still comes out inactive below an inactive parent.
bool GameObject::WorkOutActive() const {
  const GameObject* up = parent();
  activeInHierarchy_ = active_ && (!up || up->activeInHierarchy());
  activeVersion_ = TreeVersion::Current();
  return activeInHierarchy_;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  // Must come before the engine call, so that lifecycle code run from there sees a new tree
  // version.
  TreeVersion::Bump();
  if (Engine::HasCurrent()) Engine::Current().OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move below, which leaves `c` null.
  Component& ref = *c;
  components_.push_back(std::move(c));
  ComponentsChanged();
  if (Engine::HasCurrent()) Engine::Current().OnComponentAttached(ref);
}

// Returns a fresh list, so a caller can go on looping over it while its calls attach components.
std::vector<Component*> GameObject::Components() const {
  std::vector<Component*> out;
  for (auto& c : components_)
    if (!c->destroyed_) out.push_back(c.get());
  return out;
}

void GameObject::DestroyComponent(Component& c) {
  if (c.destroyed_ || c.owner_ != this) return;
  // The engine decides when a component of its own scenes goes; otherwise it is freed right here.
  if (Engine::HasCurrent() && Engine::Current().Owns(*this)) {
    Engine::Current().RequestDestroy(c);
    return;
  }
  c.destroyed_ = true;
  // Frees the component, so `c` dangles from here on.
  std::erase_if(components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  ComponentsChanged();
}

void GameObject::ComponentsChanged() const {
  lookups_.clear();
  TreeVersion::Bump();
}

GameObject* GameObject::parent() const {
  return transform.parent() ? &transform.parent()->gameObject() : nullptr;
}

namespace {
void CollectActive(const GameObject& o, std::vector<GameObject*>& out) {
  for (Transform* t : o.transform.children()) {
    GameObject& c = t->gameObject();
    // An inactive child hides its whole branch, but the starting object's own state is not tested.
    if (!c.activeSelf() || c.destroyed()) continue;
    out.push_back(&c);
    CollectActive(c, out);
  }
}
// Depth first, inactive objects included: with children A and B, a match deep under A wins over B
// itself.
GameObject* FindBelow(const GameObject& o, std::string_view name) {
  for (Transform* t : o.transform.children()) {
    GameObject& c = t->gameObject();
    if (c.destroyed()) continue;
    if (c.name == name) return &c;
    if (GameObject* d = FindBelow(c, name)) return d;
  }
  return nullptr;
}
}  // namespace

std::vector<GameObject*> GameObject::Descendants() const {
  std::vector<GameObject*> out;
  CollectActive(*this, out);
  return out;
}

// Parents come before their children; unlike Descendants, this includes the object itself and
// inactive or destroyed ones.
std::vector<GameObject*> GameObject::Subtree() {
  std::vector<GameObject*> out;
  const auto walk = [&out](GameObject& o, const auto& self) -> void {
    out.push_back(&o);
    for (Transform* c : o.transform.children()) self(c->gameObject(), self);
  };
  walk(*this, walk);
  return out;
}

GameObject* GameObject::FindChild(std::string_view childName) const { return FindBelow(*this, childName); }

}  // namespace engine
