// A button that takes clicks only while its own image is drawn at least at a given opacity.
#pragma once

#include "platform/Component.h"

class ShownButton : public engine::Component {
 public:
  float minAlpha = 0.5f;  // opacity of the button's image from which it takes clicks

  // Makes the button on this object interactable exactly while its image shows.
  void Update() override;
};
