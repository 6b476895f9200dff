// Tutorial overlay: the fades and breathing of both fingers, and the moves of the pointing arrow.
#include "common/Breath.h"
#include "common/FadeUntil.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using engine::Color;

// A rise or a fall takes about 15 / 0.3 = 50 frames, so the bob's speed follows the frame rate.
constexpr float ARROW_BOB_HEIGHT = 15;
constexpr float ARROW_BOB_STEP = 0.3f;

}  // namespace

engine::Routine TutorialLevelContorller::FadeInTutorialFingerWithPulse(engine::Signal done) {
  co_await FadeUntil(RisesTo(0.9f), FingerImg->color.a, [this] { return OpacityThenStep(*FingerImg, FingerImgColor, 3); });
  // The awaited fade ends at 0.9, just under the target alpha of 235 / 255, about 0.92; this sets
  // the exact colour.
  FingerImg->color = FingerImgColor;
  fingerBreathing = StartRoutine(TutorialFingerBreathing(&FingerImg->transform()));
  // Raised after the handle is stored, so a script that awaited it can stop the breathing.
  done.Raise();
}

// Leaves the breathing running; callers stop it through fingerBreathing.
engine::Routine TutorialLevelContorller::FadeOutTutorialFinger(engine::Signal done) {
  co_await FadeUntil(FallsTo(0.1f), FingerImg->color.a, [this] { return OpacityThenStep(*FingerImg, Color::Clear(), 3); });
  FingerImg->color = Color::Clear();
  done.Raise();
}

engine::Routine TutorialLevelContorller::FadeInTutorialFingerForCanvas(engine::Signal done) {
  engine::Image& finger = engine::ComponentOn<engine::Image>(SceneNames::TutorialFingerForCanvas);
  co_await FadeUntil(RisesTo(0.9f), finger.color.a, [&] { return OpacityThenStep(finger, FingerImgColor, 3); });
  finger.color = FingerImgColor;
  // Both fingers share this handle, so the world finger's breathing must be stopped first, as the
  // level seven script does.
  fingerBreathing = StartRoutine(TutorialFingerBreathing(&finger.transform()));
  done.Raise();
}

engine::Routine TutorialLevelContorller::FadeOutTutorialFingerForCanvas(engine::Signal done) {
  engine::Image& finger = engine::ComponentOn<engine::Image>(SceneNames::TutorialFingerForCanvas);
  co_await FadeUntil(FallsTo(0.1f), finger.color.a, [&] { return OpacityThenStep(finger, Color::Clear(), 3); });
  finger.color = Color::Clear();
  done.Raise();
}

engine::Routine TutorialLevelContorller::TutorialFingerBreathing(engine::Transform* transform) {
  co_await engine::Seconds{0.5};
  for (;;) {
    // Not awaited, so breaths start 2 s apart whatever their length, and stopping fingerBreathing
    // lets a begun breath return the scale to its start.
    StartRoutine(TutorialFingerBreath(transform));
    co_await engine::Seconds{2};
  }
}

engine::Routine TutorialLevelContorller::TutorialFingerBreath(engine::Transform* transform) {
  return Breath(transform, {.widen = 0.05f, .steps = 10, .heighten = 0.005f, .growWait = 0.02, .shrinkWait = 0.03});
}

engine::Routine TutorialLevelContorller::MoveTutorialArrow(engine::Signal stepEnds) {
  engine::Image& arrow = engine::ComponentOn<engine::Image>(SceneNames::TutorialArrow);
  co_await FadeUntil(RisesTo(0.99f), arrow.color.a, [&] { return OpacityThenStep(arrow, TutoralArrowColor, 3); });
  engine::Transform& place = arrow.transform();
  const float x0 = place.localPosition.x, y0 = place.localPosition.y;
  float offset = 0;
  while (!stepEnds.Raised()) {
    while (offset < ARROW_BOB_HEIGHT) {
      offset += ARROW_BOB_STEP;
      place.localPosition = {x0, y0 + offset, 1};
      // Ends the rise early: with offset at 15, the fall loop runs once, places the arrow at y0 +
      // 14.7 and ends too.
      if (stepEnds.Raised()) offset = ARROW_BOB_HEIGHT;
      co_await engine::NextFrame{};
    }
    while (offset > 0) {
      offset -= ARROW_BOB_STEP;
      place.localPosition = {x0, y0 + offset, 1};
      // Only the counter is zeroed; the arrow stays at the height just set, not at y0.
      if (stepEnds.Raised()) offset = 0;
      co_await engine::NextFrame{};
    }
  }
}

engine::Routine TutorialLevelContorller::DisplaceTutorialArrow() {
  engine::Transform& place = engine::ComponentOn<engine::Image>(SceneNames::TutorialArrow).transform();
  // Jumps are measured from where the arrow stands now, so they don't add up over the rounds.
  const float x0 = place.localPosition.x, y0 = place.localPosition.y;
  co_await engine::Seconds{0.3};
  for (;;) {
    co_await engine::Seconds{0.3};
    for (std::size_t i = 0; i < 4; ++i) {
      // For i = 1 the arrow goes 210 left and 20 down from the start; i = 0 returns it there.
      place.localPosition = {x0 - dispacementValues[i], y0 - dispacementValues[i + 4], 1};
      co_await engine::Seconds{0.8};
    }
  }
}
