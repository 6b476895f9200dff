// A named node of the scene tree: tag, active flag, transform, components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/TreeVersion.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint64_t serial);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag;  // "" is untagged
  Transform transform{*this};

  Scene& scene() const { return *scene_; }
  // Creation order, unique within the process.
  std::uint64_t serial() const { return serial_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const {
    return activeVersion_ == TreeVersion::Current() ? activeInHierarchy_ : WorkOutActive();
  }
  // Runs OnEnable/OnDisable of the affected components.
  void SetActive(bool on);
  bool destroyed() const { return destroyed_; }

  // Adds a component; in a running scene its Awake and OnEnable run at once.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // The first live component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const {
    const std::vector<void*>& m = Matches<T>();
    return m.empty() ? nullptr : static_cast<T*>(m.front());
  }
  // Every live component of type T (or derived from it), in the order added.
  template <class T>
  std::vector<T*> GetComponents() const {
    const std::vector<void*>& m = Matches<T>();
    std::vector<T*> out;
    out.reserve(m.size());
    for (void* p : m) out.push_back(static_cast<T*>(p));
    return out;
  }
  // Calls fn(T*) for every live component of type T, in the order added, without allocating;
  // fn must not add or remove components of this object.
  template <class T, class F>
  void ForEachComponent(F&& fn) const {
    const std::vector<void*>& m = Matches<T>();
    for (void* const* p = m.data(), *const* end = p + m.size(); p != end; ++p) fn(static_cast<T*>(*p));
  }
  // Components in the order added, destroyed ones excluded.
  std::vector<Component*> Components() const;
  // Removes the component at the end of the frame (at once outside a frame).
  void DestroyComponent(Component& c);

  GameObject* parent() const;
  // Active objects below this one, itself excluded, in depth-first order.
  std::vector<GameObject*> Descendants() const;
  // This object and every object below it, active or not, in depth-first order.
  std::vector<GameObject*> Subtree();
  // First object below this one with that exact name, active or not.
  GameObject* FindChild(std::string_view childName) const;

 private:
  friend class Scene;
  friend class Engine;
  void Attach(std::unique_ptr<Component> c);
  // The components were added, marked destroyed or removed: lookups are worked out afresh.
  void ComponentsChanged() const;
  bool WorkOutActive() const;

  // Lookups by type are cached per object: one dynamic_cast per component and type, until the
  // components change. The key is the address of a variable made for each type.
  template <class T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* key;
    std::vector<void*> matches;  // T* of the live components, in order
  };
  template <class T>
  const std::vector<void*>& Matches() const {
    const void* key = &kLookupKey<T>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return l.matches;
    Lookup l{key, {}};
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = dynamic_cast<T*>(c.get())) l.matches.push_back(t);
    return lookups_.emplace_back(std::move(l)).matches;
  }

  Scene* scene_;
  std::uint64_t serial_;
  bool active_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  // activeInHierarchy as of TreeVersion activeVersion_.
  mutable std::uint64_t activeVersion_ = 0;
  mutable bool activeInHierarchy_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && !owner_->destroyed() && owner_->activeInHierarchy();
}

}  // namespace engine
