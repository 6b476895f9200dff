// Base of every scene component: lifecycle hooks, pointer callbacks, routines, host messages.
#pragma once

#include <string>

#include "platform/Routine.h"
#include "platform/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return enabled_; }
  // Switches the component; OnEnable/OnDisable run when its object is active.
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Pointer callbacks for objects with a collider, called before Update each frame.
  virtual void OnMouseOver() {}        // every frame the pointer is over the collider, button down, held or up
  virtual void OnMouseDown() {}        // the button went down over the collider
  virtual void OnMouseUpAsButton() {}  // released over the collider it was pressed on
  virtual void OnMouseUp() {}          // a press that began on the collider was released (anywhere)

  // A host message addressed to this object by name (delivered between frames).
  virtual void OnMessage(const std::string& /*method*/, const std::string& /*argument*/) {}

  // Runs the routine at once up to its first wait; later steps run in the routine phase
  // of the frames. It ends with this component or its scene, or when its handle stops it.
  RoutineHandle StartRoutine(Routine routine);
  // Ends every routine that this component started.
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
  bool destroyed_ = false;
  bool retired_ = false;  // OnDisable/OnDestroy have run for its destruction
  bool updates_ = true;   // false once the base Update ran: the type has none of its own
};

}  // namespace engine
