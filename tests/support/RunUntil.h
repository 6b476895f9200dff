// Runs frames until a condition holds, testing it before each frame and after the last.
#pragma once

#include <functional>

#include "platform/Engine.h"

// Calls `frame` until `done` holds; false when it still does not after `limit` frames.
inline bool RunUntil(const std::function<bool()>& done, int limit, const std::function<void()>& frame) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

// Runs frames of `eng` until `done` holds; false after `limit` frames.
inline bool RunFramesUntil(engine::Engine& eng, const std::function<bool()>& done, int limit) {
  return RunUntil(done, limit, [&] { eng.Frame(); });
}
