// Checked lookups of active scene objects and their components by name.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

// The active scene object with that name; a missing one is an error that names it.
inline GameObject& Named(const std::string& name) {
  GameObject* obj = Find(name);
  if (!obj) throw std::runtime_error("scene object \"" + name + "\" not found");
  return *obj;
}

// A component of an object; a missing one is an error that names the object.
template <class T>
T& ComponentOf(GameObject& obj) {
  T* c = obj.GetComponent<T>();
  if (!c) throw std::runtime_error("scene object \"" + obj.name + "\" lacks the component used");
  return *c;
}

// A component of the named active scene object.
template <class T>
T& ComponentOn(const std::string& name) {
  return ComponentOf<T>(Named(name));
}

}  // namespace engine
