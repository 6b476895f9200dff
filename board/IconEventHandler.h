// Turns a press on its object's collider into an event.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

class IconEventHandler : public engine::Component {
 public:
  using ClickAction = engine::Event<>;
  ClickAction OnIconClicked;

  // Raises OnIconClicked when the primary button went down over the collider this frame.
  void OnMouseOver() override;
};
