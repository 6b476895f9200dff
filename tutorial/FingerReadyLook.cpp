// A finger that points before its target takes a tap reads as an invitation that is refused;
// so the finger shows in full only when the fade that opens its target has ended.
#include "tutorial/FingerReadyLook.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

namespace {
constexpr float kFrom = 0.89f;  // the fade-in ends at 0.9: the solid finger comes in over its last frames
constexpr float kTo = 0.9f;
}  // namespace

float FingerReadyLook::SolidAlpha(float alpha) {
  return alpha * std::clamp((alpha - kFrom) / (kTo - kFrom), 0.0f, 1.0f);
}

void FingerReadyLook::Update() {
  const engine::Color* form = worldForm ? &worldForm->color : canvasForm ? &canvasForm->color : nullptr;
  if (!form) return;
  const engine::Color solid{form->r, form->g, form->b, SolidAlpha(form->a)};
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = solid;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = solid;
}
