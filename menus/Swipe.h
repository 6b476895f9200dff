// A horizontal one-finger swipe on the level selection turns its page.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Swipe : public engine::Component {
 public:
  engine::Vec3 fp{0, 0, 0};  // where the touch began, screen pixels
  engine::Vec3 lp{0, 0, 0};  // last position of the touch
  float dragDistance = 0;    // horizontal pixels a swipe must exceed

  // dragDistance = 9 % of the screen height, in whole pixels.
  void Start() override;
  // Follows the single touch; at its end a long enough swipe turns the page.
  void Update() override;
};
