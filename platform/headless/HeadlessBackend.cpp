// Headless backend: held input with the per-frame edges cleared, and recorded draw lists.
#include "platform/headless/HeadlessBackend.h"

namespace engine {

bool HeadlessBackend::PollInput(InputState& state) {
  // The pointer and held state stay, the per-frame edges clear.
  state.buttonDown = state.buttonUp = state.escapeDown = state.undoDown = state.hintDown = false;
  return true;
}

void HeadlessBackend::Render(Engine& engine) {
  if (recordFrames) last_ = CollectDrawList(engine);
}

}  // namespace engine
