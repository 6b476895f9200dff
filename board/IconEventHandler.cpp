// Icon press events.
#include "board/IconEventHandler.h"

#include "platform/Input.h"

// Skips Invoke when nothing has subscribed to the event.
void IconEventHandler::OnMouseOver() {
  if (engine::Input::GetMouseButtonDown(0) && OnIconClicked.HasSubscribers()) OnIconClicked.Invoke();
}
