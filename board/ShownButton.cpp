// A control still fading in, or not drawn at all, refuses presses: the look says when it works.
#include "board/ShownButton.h"

#include "platform/GameObject.h"
#include "platform/UI.h"

void ShownButton::Update() {
  auto* image = gameObject().GetComponent<engine::Image>();
  auto* button = gameObject().GetComponent<engine::Button>();
  if (image && button) button->interactable = image->color.a >= minAlpha;
}
