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
  bool activeInHierarchy() const;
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
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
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
  Scene* scene_;
  std::uint64_t serial_;
  bool active_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
