// Frame routines: C++20 coroutines resumed by the engine once per frame or after a timed wait.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct Wait {
  enum class Kind { Frame, Seconds } kind = Kind::Frame;
  double seconds = 0;
};

// Awaitable: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept { h.promise().wait = Wait{Wait::Kind::Frame, 0}; }
  void await_resume() const noexcept {}
};

// Awaitable: resume on the first frame whose time has reached the start time plus `s`.
struct Seconds {
  double s;
  explicit Seconds(double seconds) : s(seconds) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept { h.promise().wait = Wait{Wait::Kind::Seconds, s}; }
  void await_resume() const noexcept {}
};

// A routine object returned by a coroutine function; hand it to Component::StartRoutine.
class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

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
