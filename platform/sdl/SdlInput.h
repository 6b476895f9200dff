// Turns mouse, touch and key events into the engine's per-frame input snapshot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace engine {

// Positions arrive in window points (mouse) or as 0..1 fractions of the window (fingers) and
// leave as drawable pixels with the origin bottom-left. The mouse and the first finger that
// touches while nothing is pressed drive the primary button. A press and release that fall
// in the same frame are spread over two frames, so every tap shows a down and then an up.
// While held, the left mouse button is also a touch, as a finger on a phone would be.
class SdlInput {
 public:
  // Starts the next frame's snapshot: clears the edges, releases what was held back, ages touches.
  void BeginFrame();
  // Window size in points and drawable size in pixels (they differ on high-DPI screens).
  void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);

  void MouseMove(Vec2 windowPoint);
  void MouseButton(bool down, Vec2 windowPoint);
  void FingerDown(std::int64_t id, Vec2 fraction);
  void FingerMove(std::int64_t id, Vec2 fraction);
  void FingerUp(std::int64_t id, Vec2 fraction);
  void EscapeDown() { state_.escapeDown = true; }
  void UndoDown() { state_.undoDown = true; }
  void HintDown() { state_.hintDown = true; }
  // Lets go of everything (the window lost focus): the button goes up, touches are cancelled.
  void CancelAll();

  const InputState& state() const { return state_; }

 private:
  struct Finger {
    std::int64_t id;
    int fingerId;
    Vec2 position;
    TouchPhase phase;
    bool endNextFrame;
  };
  Vec2 MousePixels(Vec2 windowPoint) const;
  Vec2 FingerPixels(Vec2 fraction) const;
  Finger* Find(std::int64_t id);
  // A touch's life in drawable pixels; false when the touch is already down (or not down).
  bool TouchDown(std::int64_t id, Vec2 pixels);
  bool TouchMove(std::int64_t id, Vec2 pixels);
  bool TouchUp(std::int64_t id, Vec2 pixels);
  void Press(Vec2 pixels);
  void Release(Vec2 pixels);
  void SyncTouches();

  static constexpr std::int64_t kMouseTouch = INT64_MIN;  // no SDL finger has this id

  InputState state_;
  Vec2 window_{1, 1}, drawable_{1, 1};
  bool pressed_ = false, pressedThisFrame_ = false, releaseHeldBack_ = false;
  bool mouseDown_ = false;
  bool hasPrimaryFinger_ = false;
  std::int64_t primaryFinger_ = 0;
  std::vector<Finger> fingers_;
};

}  // namespace engine
