// The engine's routine scheduler: starts, per-frame, timed, conditional and signalled
// resumption, stopping by handle, ending with owners.
#include <algorithm>
#include <exception>

#include "platform/EngineInternals.h"
#include "platform/Signal.h"

namespace engine {

namespace {

// Counts a loop over the routines while it runs: the list keeps its order under it.
struct Walking {
  int& depth;
  explicit Walking(int& d) : depth(d) { ++depth; }
  ~Walking() { --depth; }
  Walking(const Walking&) = delete;
  Walking& operator=(const Walking&) = delete;
};

}  // namespace

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (owner.destroyed_ || owner.retired_ || !owner.owner_ || owner.owner_->destroyed_) {
    h.destroy();  // a dead owner runs nothing
    return {};
  }
  auto slot = std::make_unique<Running>();
  slot->h = h;
  slot->owner = &owner;
  slot->id = slot->order = ++routineSequence_;
  Running* r = slot.get();
  routines_.push_back(std::move(slot));
  const RoutineHandle handle(r->id);
  Resume(*r);
  return handle;
}

void Engine::StopRoutines(const Component& owner) {
  for (auto& r : routines_) {
    if (r->owner != &owner) continue;
    r->owner = nullptr;
    r->dead = true;
    if (r->h && !r->running) {
      r->h.destroy();
      r->h = {};
    }
  }
}

void Engine::StopRoutine(std::uint64_t id) {
  for (auto& r : routines_) {
    if (r->id != id || r->dead) continue;
    r->owner = nullptr;
    r->dead = true;  // a running routine ends at its next wait
    if (r->h && !r->running) {
      r->h.destroy();
      r->h = {};
    }
  }
}

bool Engine::RoutineRunning(std::uint64_t id) const {
  for (const auto& r : routines_)
    if (r->id == id) return !r->dead && r->h;
  return false;
}

void Engine::SignalRaised(const SignalState& signal) {
  {
    const Walking walking(walkingRoutines_);
    for (std::size_t i = 0; i < routines_.size(); ++i) {
      Running& r = *routines_[i];
      if (r.dead || r.running || !r.h || r.wait.kind != Wait::Kind::Signal || r.wait.signal.get() != &signal) continue;
      Resume(r);
    }
  }
  ReorderRoutines();
}

void Engine::Resume(Running& r) {
  // The dispatch scope closes after the bookkeeping below, so `r` is not reaped under it.
  Dispatch d(*this);
  r.running = true;
  r.h.promise().ResumeLeaf();  // the innermost child, or the routine itself
  r.running = false;
  if (r.h.done() || r.dead) {
    std::exception_ptr error = r.h.done() ? r.h.promise().error : nullptr;
    r.h.destroy();
    r.h = {};
    r.owner = nullptr;
    r.dead = true;
    if (error) std::rethrow_exception(error);
    return;
  }
  r.wait = r.h.promise().wait;
  r.waitStart = time_;
  r.waitFrame = frame_;
  if (r.wait.asStartedNow) {
    r.order = ++routineSequence_;
    reorder_ = true;
    ReorderRoutines();
  }
}

void Engine::ReorderRoutines() {
  if (!reorder_ || walkingRoutines_ > 0) return;
  reorder_ = false;
  std::stable_sort(routines_.begin(), routines_.end(),
                   [](const std::unique_ptr<Running>& a, const std::unique_ptr<Running>& b) { return a->order < b->order; });
}

void Engine::RunRoutines() {
  // Routines started during this phase have run their first step and wait for a later frame.
  const std::size_t n = routines_.size();
  {
    const Walking walking(walkingRoutines_);
    for (std::size_t i = 0; i < n; ++i) {
      Running& r = *routines_[i];
      if (r.dead || r.running || !r.h || frame_ <= r.waitFrame || r.wait.kind == Wait::Kind::Signal) continue;
      if (r.wait.kind != Wait::Kind::Frame && time_ + 1e-9 < r.waitStart + r.wait.seconds) continue;
      if (r.wait.kind == Wait::Kind::Until && !Holds(r)) {
        r.waitStart = time_;  // test again after another interval
        r.waitFrame = frame_;
        continue;
      }
      Resume(r);
    }
  }
  ReapRoutines();
}

bool Engine::Holds(Running& r) {
  try {
    Dispatch d(*this);
    return r.wait.until();
  } catch (...) {
    // A failing condition ends its routine as a failing step would.
    r.h.destroy();
    r.h = {};
    r.owner = nullptr;
    r.dead = true;
    throw;
  }
}

void Engine::ReapRoutines() {
  for (auto& r : routines_)
    if (r->dead && r->h && !r->running) {
      r->h.destroy();
      r->h = {};
    }
  std::erase_if(routines_, [](const std::unique_ptr<Running>& r) { return !r->h && !r->running; });
  ReorderRoutines();
}

void RoutineHandle::Stop() {
  if (id_ && Engine::HasCurrent()) Engine::Current().StopRoutine(id_);
}

bool RoutineHandle::Running() const { return id_ && Engine::HasCurrent() && Engine::Current().RoutineRunning(id_); }

void Signal::Raise() {
  if (state_->raised) return;
  // A waiter may replace this very signal as it goes on: keep the state until all have.
  const std::shared_ptr<SignalState> state = state_;
  state->raised = true;
  if (Engine::HasCurrent()) Engine::Current().SignalRaised(*state);
}

}  // namespace engine
