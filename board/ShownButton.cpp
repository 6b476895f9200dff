// A control still fading in, or not drawn at all, refuses presses: the look says when it works.
#include "board/ShownButton.h"

void ShownButton::Tie(engine::Button& button, const engine::Image& image, float minAlpha) {
  button.interactable = true;
  button.takesClicksWhen = [&image, minAlpha] { return image.color.a >= minAlpha; };
}
