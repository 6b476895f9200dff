// The fade routine shared by every threshold-stopped fade.
#include "common/FadeUntil.h"

#include "common/Utils.h"

namespace {

// The wait between two steps: `seconds`, or one frame when 0. One awaiter for both, because
// clang 14 fails to compile the loop with two awaiter types (it crashes for WebAssembly).
struct StepWait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) const noexcept {
    h.promise().SetWait(seconds > 0 ? engine::Wait{engine::Wait::Kind::Seconds, seconds, {}}
                                    : engine::Wait{engine::Wait::Kind::Frame, 0, {}});
  }
  void await_resume() const noexcept {}
};

}  // namespace

engine::Routine FadeUntil(FadeBound until, float reference, std::function<float()> step, double seconds,
                          std::function<bool()> abandon) {
  while (!until.Passed(reference)) {
    if (abandon && abandon()) co_return;
    reference = step();
    co_await StepWait{seconds};
  }
}

float OpacityThenStep(engine::Graphic& graphic, engine::Color target, int timeMultipier) {
  const float r = graphic.color.a;
  Utils::ColorizeMaskableGraphic(target, &graphic, timeMultipier);
  return r;
}

float OpacityThenStep(engine::SpriteRenderer& sprite, engine::Color target, int timeMultipier) {
  const float r = sprite.color.a;
  Utils::ColorizeSprite(target, &sprite, timeMultipier);
  return r;
}
