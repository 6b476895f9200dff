// Pointer events of one column top.
#include "puzzle/TopEventHandler.h"

#include "platform/Input.h"

// Turns the mouse state over a column top into tagged events; on the frame of a press the down
// event goes out before the held one.
void TopEventHandler::OnMouseOver() {
  using engine::Input;
  // With two or more touches none of the three events goes out.
  if (Input::touchCount() > 1) return;
  const std::string tag = Tag.value_or("");
  // Unlike held and up, a press needs a set Tag.
  if (Input::GetMouseButtonDown(0) && Tag && OnButtonDownOnTop.HasSubscribers()) OnButtonDownOnTop.Invoke(tag);
  if (Input::GetMouseButton(0) && OnButtonHeldOnTop.HasSubscribers()) OnButtonHeldOnTop.Invoke(tag);
  if (Input::GetMouseButtonUp(0) && OnButtonUpOnTop.HasSubscribers()) OnButtonUpOnTop.Invoke(tag);
}

void TopEventHandler::OnMouseUp() {
  if (engine::Input::GetMouseButtonUp(0) && OnButtonUp.HasSubscribers()) OnButtonUp.Invoke();
}
