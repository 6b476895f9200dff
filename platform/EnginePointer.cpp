// The engine's pointer phase: collider callbacks through the main camera, then UI presses and clicks.
#include <utility>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/UI.h"

namespace engine {

namespace {
void CallAll(GameObject* o, void (Component::*fn)()) {
  if (!o || o->destroyed()) return;
  for (Component* c : o->Components())
    if (c->isActiveAndEnabled()) (c->*fn)();
}
}  // namespace

void Engine::RunPointerCallbacks() {
  // Every callback needs the button down, held or released: without one no ray is cast (a
  // finger has no hover, and the game's handlers act only on presses).
  if (!input_.buttonDown && !input_.buttonHeld && !input_.buttonUp) return;
  GameObject* hit = nullptr;
  if (Camera* cam = Camera::Main()) {
    const Ray ray = cam->ScreenPointToRay(input_.pointer, ScreenSize());
    std::optional<RaycastHit> best = scene_ ? Physics::Raycast(*scene_, ray) : std::nullopt;
    if (auto h = Physics::Raycast(*persistent_, ray); h && (!best || h->distance < best->distance)) best = h;
    if (best) hit = &best->collider->gameObject();
  }
  // An element of a world-shielding canvas (the scene changer's curtain) that catches the
  // pointer hides the world under it.
  if (hit)
    if (Graphic* g = RaycastUI(input_.pointer, ScreenSize()))
      if (Canvas* c = CanvasOf(g->gameObject()); c && c->shieldsWorld) hit = nullptr;
  if (input_.buttonDown) pressedCollider_ = hit;
  if (hit) {
    if (input_.buttonDown) CallAll(hit, &Component::OnMouseDown);
    CallAll(hit, &Component::OnMouseOver);
  }
  if (input_.buttonUp) {
    GameObject* pressed = std::exchange(pressedCollider_, nullptr);
    if (pressed) {
      CallAll(pressed, &Component::OnMouseUp);
      if (pressed == hit) CallAll(hit, &Component::OnMouseUpAsButton);
    }
  }
}

void Engine::RunUiPointer() {
  const Vec2 screen = ScreenSize();
  if (input_.buttonDown) {
    Graphic* g = RaycastUI(input_.pointer, screen);
    GameObject* obj = g ? &g->gameObject() : nullptr;
    Button* b = obj ? ButtonOf(*obj) : nullptr;
    pressedUi_ = b ? &b->gameObject() : nullptr;
    selectedUi_ = b ? &b->gameObject() : obj;
  }
  if (input_.buttonUp) {
    GameObject* pressed = std::exchange(pressedUi_, nullptr);
    if (!pressed || pressed->destroyed()) return;
    Graphic* g = RaycastUI(input_.pointer, screen);
    Button* b = g ? ButtonOf(g->gameObject()) : nullptr;
    if (b && &b->gameObject() == pressed && b->TakesClicks() && b->isActiveAndEnabled()) b->onClick.Invoke();
  }
}

}  // namespace engine
