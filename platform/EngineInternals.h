// Engine internals shared by its source files: routine slots and the game-code call scope.
#pragma once

#include <exception>
#include <utility>

#include "platform/Engine.h"

namespace engine {

// A started routine: its coroutine, owner and what it waits for.
struct Engine::Running {
  Routine::Handle h;
  std::uint64_t id = 0;
  std::uint64_t order = 0;     // place in the routine phase: the start order, or a later one
  Component* owner = nullptr;  // null once ended
  bool dead = false;           // ended; destroyed as soon as it is not executing
  bool running = false;        // executing right now (possibly in a nested start)
  Wait wait;
  double waitStart = 0;
  long waitFrame = 0;
};

// A call into game code: destruction and loads requested inside wait until the outermost
// call returns, so that no caller is left holding a freed object.
struct Engine::Dispatch {
  Engine& e;
  explicit Dispatch(Engine& engine) : e(engine) { ++e.dispatch_; }
  ~Dispatch() noexcept(false) {
    if (--e.dispatch_ > 0 || e.inFrame_ || e.loading_ || std::uncaught_exceptions() > 0) return;
    e.FlushDestroyed();
    if (e.pendingLoad_ >= 0) {
      const int index = std::exchange(e.pendingLoad_, -1);
      e.LoadNow(index);
    }
  }
};

}  // namespace engine
