// Display settings: 30 frames a second and full screen at the current size.
#pragma once

#include "platform/Component.h"

class Settings : public engine::Component {
 public:
  // Sets the frame rate and the screen mode when the component is created.
  void Awake() override;
};
