// The engine's routine scheduler: starts, per-frame, timed and conditional resumption, ending with owners.
#include <exception>

#include "platform/EngineInternals.h"

namespace engine {

void Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (owner.destroyed_ || owner.retired_ || !owner.owner_ || owner.owner_->destroyed_) {
    h.destroy();  // a dead owner runs nothing
    return;
  }
  auto slot = std::make_unique<Running>();
  slot->h = h;
  slot->owner = &owner;
  Running* r = slot.get();
  routines_.push_back(std::move(slot));
  Resume(*r);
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
}

void Engine::RunRoutines() {
  // Routines started during this phase have run their first step and wait for a later frame.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running& r = *routines_[i];
    if (r.dead || r.running || !r.h || frame_ <= r.waitFrame) continue;
    if (r.wait.kind != Wait::Kind::Frame && time_ + 1e-9 < r.waitStart + r.wait.seconds) continue;
    if (r.wait.kind == Wait::Kind::Until && !Holds(r)) {
      r.waitStart = time_;  // test again after another interval
      r.waitFrame = frame_;
      continue;
    }
    Resume(r);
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
}

}  // namespace engine
