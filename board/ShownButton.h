// A button that takes clicks only while its own image is drawn at least at a given opacity,
// and is drawn dimmed until then.
#pragma once

#include "platform/UI.h"

class ShownButton {
 public:
  ShownButton() = delete;
  // Makes `button` take clicks exactly while `image` is drawn at `minAlpha` or more: the
  // opacity is asked as the click comes, so the click is judged by the frame that was seen.
  static void Tie(engine::Button& button, const engine::Image& image, float minAlpha);
};
