// Tutorial overlay: copying the templates, the canvas fades and the OK button's grow, shrink and pulse.
#include "tutorial/TutorialLevelContorller.h"

#include "common/FadeUntil.h"
#include "common/Utils.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"

namespace {

using engine::Color;

constexpr int OK_STEPS = 20;
constexpr int OK_WIDTH_STEP = 10;  // whole units
constexpr float OK_HEIGHT_STEP = 7.5f;
constexpr float OK_TEXT_SCALE_STEP = 0.0125f;

}  // namespace

// The routine's handle is kept because FadeOutTutorialCanvas stops a fade-in that may still be
// running.
void TutorialLevelContorller::InstantiateTutorialCanvas() {
  engine::GameObject& copy = TutorialCanvas(gameObject().scene());
  copy.name = SceneNames::TutorialCanvas;
  tutorialCanvasCopy = &copy;
  canvasFadeIn_ = StartRoutine(FadeInTutorialCanvas());
}

void TutorialLevelContorller::InstantiateTutorialFinger(engine::Vec3 localPosition, engine::Signal fadedIn) {
  engine::GameObject& copy = TutorialFinger(gameObject().scene());
  copy.name = SceneNames::TutorialFinger;
  copy.transform.localPosition = localPosition;
  tutorialFingerCopy = &copy;
  // Looked up by name, so the copy has to be made first.
  FingerImg = &engine::ComponentOn<engine::SpriteRenderer>(SceneNames::FingerImg);
  StartRoutine(FadeInTutorialFingerWithPulse(fadedIn));
}

// Fades the canvas graphics in together, with the OK button's opacity deciding when the fade ends.
// The button's growth runs beside it, and the colour pulse starts only after the final colours are
// set, since both write the button's colour.
engine::Routine TutorialLevelContorller::FadeInTutorialCanvas() {
  engine::Image& okImage = engine::ComponentOn<engine::Image>(SceneNames::OkButton);
  toWhiteList.push_back(&engine::ComponentOn<engine::Graphic>(SceneNames::Instruction));
  toHighlightList.push_back(&engine::ComponentOn<engine::Graphic>(SceneNames::InstructionHL));
  // Only normal levels add the level text to the greyed graphics.
  if (GlobalGameData::GameType == GlobalGameData::TypeOfGame::NORMAL)
    toGreyList.push_back(&engine::ComponentOn<engine::Graphic>(SceneNames::TutorialLevelText));
  const Color highlight = Color::Bytes(0, 0, 0, alphaForHL);

  const float start = okImage.color.a;
  StartRoutine(EnlargeOkButton());
  co_await FadeUntil(
      RisesTo(0.99f), start,
      [&] {
        const float r = OpacityThenStep(okImage, Color::White(), 2);
        Utils::ColorizeMaskableGraphics(Color::White(), toWhiteList, 2);
        Utils::ColorizeMaskableGraphics(toGreyColor, toGreyList, 2);
        Utils::ColorizeMaskableGraphics(highlight, toHighlightList, 2);
        return r;
      },
      0.01);
  // The fade ends on a threshold of 0.99, not on the target, so the exact colours are set here.
  okImage.color = Color::White();
  Utils::SetFinalColor(toGreyColor, toGreyList);
  Utils::SetFinalColor(Color::White(), toWhiteList);
  Utils::SetFinalColor(highlight, toHighlightList);
  StartRoutine(PulseOKButtonColorAfter(1, &okImage, &engine::ComponentOn<engine::Text>(SceneNames::OkButtonText)));
}

// Both pointers are held across the wait and then by the endless pulse, so the image and text must
// outlive them.
engine::Routine TutorialLevelContorller::PulseOKButtonColorAfter(double seconds, engine::Image* okButtonImage,
                                                                 engine::Text* okButtonText) {
  co_await engine::Seconds{seconds};
  StartRoutine(PulseOKButtonColor(okButtonImage, okButtonText));
}

engine::Routine TutorialLevelContorller::FadeOutTutorialCanvas() {
  // Stopped first, or the two fades would pull the same colours in opposite directions.
  canvasFadeIn_.Stop();
  engine::Image& okImage = engine::ComponentOn<engine::Image>(SceneNames::OkButton);
  engine::Text& instruction = engine::ComponentOn<engine::Text>(SceneNames::Instruction);
  engine::Image& highlight = engine::ComponentOn<engine::Image>(SceneNames::InstructionHL);
  co_await FadeUntil(
      FallsTo(0.09f), okImage.color.a,
      [&] {
        const float r = OpacityThenStep(okImage, Color::Clear(), 2);
        Utils::ColorizeMaskableGraphic(Color::Clear(), &instruction, 2);
        Utils::ColorizeMaskableGraphic(Color::Clear(), &highlight, 2);
        return r;
      },
      0.01);
  // Clears what is left at the 0.09 threshold, including the instruction and highlight, whose own
  // opacity the loop doesn't test.
  okImage.color = instruction.color = highlight.color = Color::Clear();
}

engine::Routine TutorialLevelContorller::EnlargeOkButton() {
  engine::GameObject& button = engine::Named(SceneNames::OkButton);
  // The button is enabled before the half-second delay, not once it has grown.
  engine::ComponentOf<engine::Button>(button).interactable = true;
  co_await engine::Seconds{0.5};
  auto& rect = engine::ComponentOf<engine::RectTransform>(button);
  engine::Transform& text = engine::Named(SceneNames::OkButtonText).transform;
  // Growth counts from zero whatever size the button had: the first step sets 10 by 7.5, the last
  // 200 by 150.
  int width = 0;
  float height = 0, scale = 0;
  for (int i = 0; i < OK_STEPS; ++i) {
    width += OK_WIDTH_STEP;
    height += OK_HEIGHT_STEP;
    scale += OK_TEXT_SCALE_STEP;
    rect.size = {float(width), height};
    text.localScale = {scale, scale, 0};
    co_await engine::Seconds{0.02};
  }
}

engine::Routine TutorialLevelContorller::ShrinkOkButton() {
  engine::GameObject& button = engine::Named(SceneNames::OkButton);
  // Disabled before the first step, so the button can't be pressed again while it shrinks.
  engine::ComponentOf<engine::Button>(button).interactable = false;
  auto& rect = engine::ComponentOf<engine::RectTransform>(button);
  engine::Transform& text = engine::Named(SceneNames::OkButtonText).transform;
  // Starts from the present size and takes off a fixed 200 by 150, so it ends at zero only when
  // the growth has run all its steps.
  int width = int(rect.size.x);
  float height = rect.size.y, scaleX = text.localScale.x, scaleY = text.localScale.y;
  for (int i = 0; i < OK_STEPS; ++i) {
    width -= OK_WIDTH_STEP;
    height -= OK_HEIGHT_STEP;
    scaleX -= OK_TEXT_SCALE_STEP;
    scaleY -= OK_TEXT_SCALE_STEP;
    rect.size = {float(width), height};
    text.localScale = {scaleX, scaleY, 0};
    co_await engine::Seconds{0.02};
  }
}

// Swings the button between white and a warm tint until stopped from outside, as the loop has no
// exit.
engine::Routine TutorialLevelContorller::PulseOKButtonColor(engine::Image* okButtonImage, engine::Text* okButtonText) {
  const Color imageWarm = Color::Bytes(255, 200, 80, 230);
  const Color textWarm = Color::Bytes(255, 240, 200, 230);
  co_await engine::Seconds{0.3};
  // The blue channel, read before each step, leads: white has the most of it, orange the least.
  const auto towards = [=](Color image, Color text) {
    return [=] {
      const float b = okButtonImage->color.b;
      Utils::ColorizeMaskableGraphic(image, okButtonImage, 2);
      Utils::ColorizeMaskableGraphic(text, okButtonText, 2);
      return b;
    };
  };
  for (;;) {
    co_await FadeUntil(RisesTo(0.99f), okButtonImage->color.b, towards(Color::White(), Color::White()));
    // The image's blue falls towards 80/255, about 0.31, so it does pass 0.4. The text's blue goes
    // no lower than 200/255, about 0.78, and could not end this half. A new tint needs its blue
    // below the threshold.
    co_await FadeUntil(FallsTo(0.4f), okButtonImage->color.b, towards(imageWarm, textWarm));
    co_await engine::Seconds{0.3};
  }
}
