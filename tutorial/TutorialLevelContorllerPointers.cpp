// Tutorial overlay: the fades and breathing of both fingers, and the moves of the pointing arrow.
#include "platform/Lookup.h"
#include "common/Utils.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

using engine::Color;

constexpr float BREATH_GROWTH = 0.05f;  // in x
constexpr float BREATH_Y_STEP = 0.005f;
constexpr float ARROW_BOB_HEIGHT = 15;
constexpr float ARROW_BOB_STEP = 0.3f;

}  // namespace

engine::Routine TutorialLevelContorller::FadeInTutorialFingerWithPulse() {
  float r = FingerImg->color.a;
  while (r < 0.9f) {
    r = FingerImg->color.a;
    Utils::ColorizeSprite(FingerImgColor, FingerImg, 3);
    co_await engine::NextFrame{};
  }
  FingerImg->color = FingerImgColor;
  StartRoutine(TutorialFingerBreathing(&FingerImg->transform()));
  hasStepFinished = true;
}

engine::Routine TutorialLevelContorller::FadeOutTutorialFinger() {
  float r = FingerImg->color.a;
  while (r > 0.1f) {
    r = FingerImg->color.a;
    Utils::ColorizeSprite(Color::Clear(), FingerImg, 3);
    co_await engine::NextFrame{};
  }
  FingerImg->color = Color::Clear();
  hasStepFinished = true;
}

engine::Routine TutorialLevelContorller::FadeInTutorialFingerForCanvas() {
  engine::Image& finger = engine::ComponentOn<engine::Image>("TutorialFingerForCanvas");
  float r = finger.color.a;
  while (r < 0.9f) {
    r = finger.color.a;
    Utils::ColorizeMaskableGraphic(FingerImgColor, &finger, 3);
    co_await engine::NextFrame{};
  }
  finger.color = FingerImgColor;
  StartRoutine(TutorialFingerBreathing(&finger.transform()));
  hasStepFinished = true;
}

engine::Routine TutorialLevelContorller::FadeOutTutorialFingerForCanvas() {
  engine::Image& finger = engine::ComponentOn<engine::Image>("TutorialFingerForCanvas");
  float r = finger.color.a;
  while (r > 0.1f) {
    r = finger.color.a;
    Utils::ColorizeMaskableGraphic(Color::Clear(), &finger, 3);
    co_await engine::NextFrame{};
  }
  finger.color = Color::Clear();
  hasStepFinished = true;
}

engine::Routine TutorialLevelContorller::TutorialFingerBreathing(engine::Transform* transform) {
  co_await engine::Seconds{0.5};
  for (;;) {
    if (isTutorialFingerClicked) co_return;
    StartRoutine(TutorialFingerBreath(transform));
    co_await engine::Seconds{2};
  }
}

engine::Routine TutorialLevelContorller::TutorialFingerBreath(engine::Transform* transform) {
  const float x0 = transform->localScale.x, y0 = transform->localScale.y;
  const float target = x0 + BREATH_GROWTH;
  const float dx = (target - x0) / 10;
  float x = x0, y = y0;
  for (bool last = false; !last;) {
    x += dx;
    if (x > target) {
      x = target;
      last = true;
    }
    y += BREATH_Y_STEP;
    transform->localScale = {x, y, 1};
    co_await engine::Seconds{0.02};
  }
  for (bool last = false; !last;) {
    x -= dx;
    if (x < x0) {
      x = x0;
      last = true;
    }
    y -= BREATH_Y_STEP;
    transform->localScale = {x, y, 1};
    co_await engine::Seconds{0.03};
  }
  transform->localScale = {x0, y0, 1};
}

engine::Routine TutorialLevelContorller::MoveTutorialArrow() {
  engine::Image& arrow = engine::ComponentOn<engine::Image>("TutorialArrow");
  float r = arrow.color.a;
  while (r < 0.99f) {
    r = arrow.color.a;
    Utils::ColorizeMaskableGraphic(TutoralArrowColor, &arrow, 3);
    co_await engine::NextFrame{};
  }
  engine::Transform& place = arrow.transform();
  const float x0 = place.localPosition.x, y0 = place.localPosition.y;
  float offset = 0;
  while (instructionStep == 4) {
    while (offset < ARROW_BOB_HEIGHT) {
      offset += ARROW_BOB_STEP;
      place.localPosition = {x0, y0 + offset, 1};
      if (instructionStep > 4) offset = ARROW_BOB_HEIGHT;
      co_await engine::NextFrame{};
    }
    while (offset > 0) {
      offset -= ARROW_BOB_STEP;
      place.localPosition = {x0, y0 + offset, 1};
      if (instructionStep > 4) offset = 0;
      co_await engine::NextFrame{};
    }
  }
}

engine::Routine TutorialLevelContorller::DisplaceTutorialArrow() {
  engine::Transform& place = engine::ComponentOn<engine::Image>("TutorialArrow").transform();
  const float x0 = place.localPosition.x, y0 = place.localPosition.y;
  co_await engine::Seconds{0.3};
  while (instructionStep == 5) {
    co_await engine::Seconds{0.3};
    for (std::size_t i = 0; i < 4; ++i) {
      if (instructionStep != 5) co_return;
      place.localPosition = {x0 - dispacementValues[i], y0 - dispacementValues[i + 4], 1};
      co_await engine::Seconds{0.8};
    }
  }
}
