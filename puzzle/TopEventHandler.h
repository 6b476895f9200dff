// Turns pointer input over one column top into events carrying the top's cell tag.
#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

class TopEventHandler : public engine::Component {
 public:
  using ButtonDownTopAction = engine::Event<std::string>;
  using ButtonHeldTopAction = engine::Event<std::string>;
  using ButtonUpTopAction = engine::Event<std::string>;
  using ButtonUpAction = engine::Event<>;

  ButtonDownTopAction OnButtonDownOnTop;  // the button or touch went down over this top
  ButtonHeldTopAction OnButtonHeldOnTop;  // held over this top (also the frame it went down)
  ButtonUpTopAction OnButtonUpOnTop;      // went up over this top
  ButtonUpAction OnButtonUp;              // a press that began on this top was released

  // The top's cell tag; unset until the top builder sets it (events then carry "").
  std::optional<std::string> Tag;

  void OnMouseOver() override;
  void OnMouseUp() override;
};
