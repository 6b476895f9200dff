// Frame routines: C++20 coroutines resumed by the engine once per frame, after a timed wait,
// once a condition holds or once a signal is raised; a routine may await another routine, its child.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

// emscripten's libc++ still ships the coroutine types under std::experimental only.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::noop_coroutine;
using std::experimental::suspend_never;
}  // namespace std
#endif

// Handing control straight to the next routine (an awaiter returning its handle) needs tail
// calls, which this toolchain's WebAssembly lacks; there the awaiters only pass the baton and
// ResumeLeaf resumes whichever routine holds it next.
#ifndef PILLARS_ROUTINE_HAND_OFF
#if defined(__EMSCRIPTEN__)
#define PILLARS_ROUTINE_HAND_OFF 1
#else
#define PILLARS_ROUTINE_HAND_OFF 0
#endif
#endif

namespace engine {

// The shared state of a one-shot signal (see Signal.h).
struct SignalState {
  bool raised = false;
};

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Frame, Seconds, Until, Signal } kind = Kind::Frame;
  double seconds = 0;           // Seconds: the wait; Until: the time between two tests (0: every frame)
  std::function<bool()> until;  // Until: the condition
  std::shared_ptr<SignalState> signal;  // Signal: resumed inside the raise
  bool asStartedNow = false;    // from this wait on, the routine takes the place of one started now
};

// Awaitable: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept { h.promise().SetWait(Wait{Wait::Kind::Frame, 0, {}}); }
  void await_resume() const noexcept {}
};

// Awaitable: resume on the first frame whose time has reached the start time plus `s`.
struct Seconds {
  double s;
  explicit Seconds(double seconds) : s(seconds) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept { h.promise().SetWait(Wait{Wait::Kind::Seconds, s, {}}); }
  void await_resume() const noexcept {}
};

// Awaitable: go on at once if the condition holds, else test it in the routine phase of every
// later frame (or every `every` seconds, as a Seconds wait would) and resume once it holds.
struct WaitUntil {
  std::function<bool()> condition;
  double every = 0;
  bool asStartedNow = false;  // see Wait
  bool await_ready() const { return condition(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().SetWait(Wait{Wait::Kind::Until, every, condition, {}, asStartedNow});
  }
  void await_resume() const noexcept {}
};

// A routine object returned by a coroutine function; hand it to Component::StartRoutine, or
// co_await it from another routine: the child runs at once, its waits are its parent's, the
// parent goes on when it ends, its exception reaches the parent, and it dies with the parent.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Wait wait;                 // the root's: what the innermost routine waits for
    std::exception_ptr error;
    promise_type* root = this; // the routine the engine runs
    Handle leaf;               // the root's: the innermost routine, the one to resume
    Handle parent;             // the routine awaiting this one, if any
    bool handOff = false;      // the root's: control passed to a new leaf that must run now

    Routine get_return_object() {
      leaf = Handle::from_promise(*this);
      return Routine(leaf);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // An ended child hands control straight back to its parent.
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
#if PILLARS_ROUTINE_HAND_OFF
      void await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (!p.parent) return;
        p.root->leaf = p.parent;
        p.root->handOff = true;
      }
#else
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        promise_type& p = h.promise();
        if (!p.parent) return std::noop_coroutine();
        p.root->leaf = p.parent;
        return p.parent;
      }
#endif
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
    void SetWait(Wait w) { root->wait = std::move(w); }
    // The root's: resumes the innermost routine, and each routine that control passes to, until
    // one of them waits or the root ends.
    void ResumeLeaf() {
      do {
        handOff = false;
        leaf.resume();
      } while (handOff);
    }
  };

  // Awaiting a routine runs it as a child; the awaiter owns it, so it lives in the parent's frame.
  class ChildAwaiter {
   public:
    explicit ChildAwaiter(Handle child) : child_(child) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ~ChildAwaiter() {
      if (child_) child_.destroy();
    }
    bool await_ready() const noexcept { return !child_; }
#if PILLARS_ROUTINE_HAND_OFF
    void await_suspend(Handle parent) noexcept {
      Adopt(parent);
      child_.promise().root->handOff = true;
    }
#else
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      Adopt(parent);
      return child_;
    }
#endif
    void await_resume() const {
      if (child_ && child_.promise().error) std::rethrow_exception(child_.promise().error);
    }

   private:
    // The child joins the parent's root as its innermost routine.
    void Adopt(Handle parent) noexcept {
      promise_type& c = child_.promise();
      c.parent = parent;
      c.root = parent.promise().root;
      c.root->leaf = child_;
    }
    Handle child_;
  };
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter(Release()); }

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace engine
