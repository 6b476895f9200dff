// Component-facing reads of the current engine's input snapshot.
#include "platform/Input.h"

#include <stdexcept>

#include "platform/Engine.h"

namespace engine {

namespace {
// Answers component queries from the snapshot of the current engine, fetched anew on each call, so
// nothing is kept here between frames. Only button 0 exists; another index gives false.
const InputState& State() { return Engine::Current().input(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().buttonDown; }
bool Input::GetMouseButton(int button) { return button == 0 && State().buttonHeld; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().buttonUp; }
Vec2 Input::mousePosition() { return State().pointer; }
int Input::touchCount() { return int(State().touches.size()); }

const Touch& Input::GetTouch(int index) {
  const auto& touches = State().touches;
  // A negative index is refused before the cast to size_t could make it huge. With two touches, 0
  // and 1 pass and 2 throws.
  if (index < 0 || index >= int(touches.size()))
    throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
  return touches[std::size_t(index)];
}

bool Input::GetEscapeDown() { return State().escapeDown; }

bool Input::GetUndoDown() { return State().undoDown; }
bool Input::GetHintDown() { return State().hintDown; }

}  // namespace engine
