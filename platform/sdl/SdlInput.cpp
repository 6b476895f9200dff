// The input snapshot built from window events: primary button, pointer, touches, back key.
#include "platform/sdl/SdlInput.h"

#include <algorithm>

namespace engine {

// Each event takes two paths: every finger, and the held mouse button, becomes a touch in
// fingers_, while the one that owns the primary button also goes through Press and Release.
// Ownership is exclusive, so hasPrimaryFinger_ and mouseDown_ are not set together. BeginFrame has
// to run before a frame's events are fed in, because it clears the edges and ages the phases those
// events then set. SyncTouches copies fingers_ into the snapshot after every change.
void SdlInput::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
  // At least 1 on each side keeps the division in MousePixels away from zero.
  window_ = glm::max(windowPoints, Vec2(1));
  drawable_ = glm::max(drawablePixels, Vec2(1));
}

Vec2 SdlInput::MousePixels(Vec2 p) const {
  // The pointer sits at the centre of the point it reports.
  const Vec2 ratio = drawable_ / window_;
  // With a 400 x 300 window and an 800 x 600 drawable the ratio is 2, so point (10, 20) gives x =
  // 10.5 * 2 = 21 and y = 600 - 20.5 * 2 = 559.
  return {(p.x + 0.5f) * ratio.x, drawable_.y - (p.y + 0.5f) * ratio.y};
}

// On an 800 x 600 drawable the fraction (0.25, 0.25) gives (200, 450).
Vec2 SdlInput::FingerPixels(Vec2 f) const { return {f.x * drawable_.x, (1 - f.y) * drawable_.y}; }

void SdlInput::BeginFrame() {
  state_.buttonDown = state_.buttonUp = state_.escapeDown = state_.undoDown = state_.hintDown = false;
  pressedThisFrame_ = false;
  // Last frame's tap still has pressed_ set. It must drop before buttonHeld is copied from it
  // below, or the button would show as up and held at once.
  if (releaseHeldBack_) {
    releaseHeldBack_ = false;
    pressed_ = false;
    state_.buttonUp = true;
  }
  state_.buttonHeld = pressed_;
  // Finished touches have been visible for a frame by now. They go before the loop, which would
  // otherwise turn them back into Stationary ones.
  std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
  for (Finger& f : fingers_) {
    f.phase = f.endNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
    f.endNextFrame = false;
  }
  SyncTouches();
}

void SdlInput::Press(Vec2 pixels) {
  state_.pointer = pixels;
  // A press on top of a held button moves the pointer but makes no second down edge.
  if (pressed_) return;
  pressed_ = pressedThisFrame_ = true;
  state_.buttonDown = state_.buttonHeld = true;
}

void SdlInput::Release(Vec2 pixels) {
  state_.pointer = pixels;
  if (!pressed_ || releaseHeldBack_) return;
  if (pressedThisFrame_) {
    releaseHeldBack_ = true;  // goes up at the start of the next frame
    return;
  }
  pressed_ = false;
  state_.buttonHeld = false;
  state_.buttonUp = true;
}

void SdlInput::MouseMove(Vec2 windowPoint) {
  // SDL can also make mouse events out of touches; these must not move the pointer while a finger
  // owns it.
  if (hasPrimaryFinger_) return;
  state_.pointer = MousePixels(windowPoint);
  if (mouseDown_) TouchMove(kMouseTouch, state_.pointer);
}

void SdlInput::MouseButton(bool down, Vec2 windowPoint) {
  if (hasPrimaryFinger_ || down == mouseDown_) return;  // a finger drives the button already
  const Vec2 p = MousePixels(windowPoint);
  mouseDown_ = down;
  // The held button is also a touch, so a drag with the mouse swipes as a finger would.
  if (down) {
    TouchDown(kMouseTouch, p);
    Press(p);
  } else {
    TouchUp(kMouseTouch, p);
    Release(p);
  }
}

// The result points into fingers_, so it is good only until the vector next grows or shrinks.
SdlInput::Finger* SdlInput::Find(std::int64_t id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

void SdlInput::FingerDown(std::int64_t id, Vec2 fraction) {
  const Vec2 p = FingerPixels(fraction);
  if (!TouchDown(id, p)) return;
  // pressed_ is tested as well because it outlasts its finger while a release is held back; a
  // finger landing then is a touch only.
  if (!hasPrimaryFinger_ && !mouseDown_ && !pressed_) {
    hasPrimaryFinger_ = true;
    primaryFinger_ = id;
    Press(p);
  }
}

void SdlInput::FingerMove(std::int64_t id, Vec2 fraction) {
  const Vec2 p = FingerPixels(fraction);
  if (TouchMove(id, p) && hasPrimaryFinger_ && primaryFinger_ == id) state_.pointer = p;
}

void SdlInput::FingerUp(std::int64_t id, Vec2 fraction) {
  const Vec2 p = FingerPixels(fraction);
  if (!TouchUp(id, p) || !hasPrimaryFinger_ || primaryFinger_ != id) return;
  hasPrimaryFinger_ = false;
  Release(p);
}

bool SdlInput::TouchDown(std::int64_t id, Vec2 pixels) {
  // Refusing an id that is still listed keeps ids unique, which Find relies on.
  if (Find(id)) return false;
  // With numbers 0 and 2 in use, the new touch gets 1.
  int small = 0;  // the lowest finger number not in use
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.fingerId == small; })) ++small;
  fingers_.push_back({id, small, pixels, TouchPhase::Began, false});
  SyncTouches();
  return true;
}

bool SdlInput::TouchMove(std::int64_t id, Vec2 pixels) {
  Finger* f = Find(id);
  if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return false;
  f->position = pixels;
  // A touch that moves in its first frame stays Began, so its start is not hidden.
  if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
  SyncTouches();
  return true;
}

bool SdlInput::TouchUp(std::int64_t id, Vec2 pixels) {
  Finger* f = Find(id);
  if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return false;
  f->position = pixels;
  if (f->phase == TouchPhase::Began) f->endNextFrame = true;  // it shows as began this frame
  else f->phase = TouchPhase::Ended;
  SyncTouches();
  return true;
}

void SdlInput::CancelAll() {
  for (Finger& f : fingers_) f.phase = TouchPhase::Canceled, f.endNextFrame = false;
  hasPrimaryFinger_ = mouseDown_ = false;
  // Release still applies its own rule here: a press made in this same frame goes up in the next
  // one.
  Release(state_.pointer);
  SyncTouches();
}

void SdlInput::SyncTouches() {
  state_.touches.clear();
  for (const Finger& f : fingers_) state_.touches.push_back({f.fingerId, f.position, f.phase});
}

}  // namespace engine
