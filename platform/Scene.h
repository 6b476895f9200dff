// The objects of one loaded scene, in creation order, with lookups by name and tag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace engine {

class Scene {
 public:
  explicit Scene(int index) : index_(index) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int index() const { return index_; }

  // Creates an empty object; under `parent` it keeps its local placement (identity).
  GameObject& Create(std::string name, GameObject* parent = nullptr);
  // Creates a unit cube with mesh filter, mesh renderer and box collider.
  GameObject& CreatePrimitiveCube(std::string name, GameObject* parent = nullptr);
  // Destroys the object and its children at the end of the frame (at once outside a frame).
  void Destroy(GameObject& obj);

  // First active object with that exact name, in creation order.
  GameObject* Find(std::string_view name) const;
  // First object with that name, active or not.
  GameObject* FindIncludingInactive(std::string_view name) const;
  // Active objects carrying the tag, in creation order.
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  // Every live object in creation order.
  std::vector<GameObject*> Objects() const;
  // Moves an object of another scene, with its subtree, into this one.
  void MoveIn(GameObject& obj);

  // Images the scene shows only later (numbers, say): a renderer has them ready before they
  // appear, loading them while the screen is still covered, and keeps them while the scene lasts.
  void Preload(const std::vector<SpritePtr>& sprites) {
    for (const SpritePtr& s : sprites) preloads_.push_back({s});
  }
  // Adds the images its objects carry, active or not, that are not preloaded yet, as not kept:
  // they load under the curtain, not on first sight mid-animation.
  void PreloadCarried();
  const std::vector<SpritePreload>& preloads() const { return preloads_; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject& Adopt(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> Release(GameObject& obj);
  int index_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<SpritePreload> preloads_;
};

}  // namespace engine
