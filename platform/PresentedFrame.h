// The frame a backend presented last: a new frame that shows the same need not be drawn.
#pragma once

#include <utility>

#include "platform/DrawList.h"

namespace engine {

class PresentedFrame {
 public:
  // True when `list` shows what was presented last, so drawing and presenting it can be skipped.
  bool Unchanged(const DrawList& list) const { return valid_ && SameFrame(list, last_); }
  // The list presented last, if it still shows.
  const DrawList* last() const { return valid_ ? &last_ : nullptr; }
  // Remembers the list just presented.
  void Presented(DrawList list) {
    last_ = std::move(list);
    valid_ = true;
  }
  // The next frame is drawn whatever it shows: the window was resized, exposed or restored,
  // or what is on screen was lost.
  void Invalidate() { valid_ = false; }

 private:
  DrawList last_;
  bool valid_ = false;
};

}  // namespace engine
