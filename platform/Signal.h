// A one-shot signal: raised once, awaited by routines. Awaiting it goes on at once when it has
// been raised, else inside the call that raises it; a routine may instead test it at intervals.
#pragma once

#include <memory>

#include "platform/Routine.h"

namespace engine {

class Signal {
 public:
  Signal() : state_(std::make_shared<SignalState>()) {}

  // Raises the signal; every routine awaiting it goes on now, in the order they were started.
  // Raising it again does nothing.
  void Raise();
  bool Raised() const { return state_->raised; }

  struct Awaiter {
    std::shared_ptr<SignalState> state;
    bool await_ready() const noexcept { return state->raised; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
      h.promise().SetWait(Wait{Wait::Kind::Signal, 0, {}, state, false});
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return {state_}; }

  // Awaitable: tests the signal every `seconds`, as a timed check does (the player sees the step
  // come on the check, not on the raise). With `asStartedNow` the routine goes on from here in
  // the place of a routine started now, as the separate waiting routine it replaces did.
  WaitUntil Every(double seconds, bool asStartedNow = false) const {
    return WaitUntil{[s = state_] { return s->raised; }, seconds, asStartedNow};
  }

 private:
  std::shared_ptr<SignalState> state_;
};

}  // namespace engine
