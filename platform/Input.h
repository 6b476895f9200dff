// The per-frame input snapshot that backends fill and components read.
#pragma once

#include <vector>

#include "platform/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // screen pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

struct InputState {
  bool buttonDown = false;  // primary button (or first touch) went down this frame
  bool buttonHeld = false;  // held this frame, including the frame it went down
  bool buttonUp = false;    // went up this frame
  Vec2 pointer{0, 0};       // screen pixels, origin bottom-left
  std::vector<Touch> touches;
  bool escapeDown = false;  // the back key went down this frame
  bool undoDown = false;    // the undo key (Ctrl+Z or Backspace) went down this frame
  bool hintDown = false;    // the hint key (H) went down this frame
};

// Read access for components; the current engine's snapshot.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static int touchCount();
  static const Touch& GetTouch(int index);
  static bool GetEscapeDown();
  static bool GetUndoDown();
  static bool GetHintDown();
};

}  // namespace engine
