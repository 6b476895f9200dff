// Component base: enabled switch and routine starts, forwarded to the current engine.
#include "platform/Component.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/TreeVersion.h"

namespace engine {

Component::~Component() = default;

// Only a type without an Update of its own reaches this; the engine stops calling it.
void Component::Update() { updates_ = false; }

Transform& Component::transform() const { return owner_->transform; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  TreeVersion::Bump();
  if (Engine::HasCurrent() && owner_) Engine::Current().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!Engine::HasCurrent()) throw std::logic_error("StartRoutine: no engine is running");
  return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (Engine::HasCurrent()) Engine::Current().StopRoutines(*this);
}

}  // namespace engine
