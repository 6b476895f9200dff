// Tutorial scripts: instructions advanced by the OK button, then one cell at a time opened to taps.
#include "data/GlobalGameData.h"
#include "platform/Lookup.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "puzzle/TopEventHandler.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

const std::string WIN_TEXT = "优秀";

HeightContorller& Board() { return engine::ComponentOn<HeightContorller>("MainController"); }

TopEventHandler& TopEvents(const std::string& tag) { return engine::ComponentOn<TopEventHandler>("TopFrame" + tag); }

}  // namespace

// ---- Common steps ----

void TutorialLevelContorller::ShowInstruction(const std::vector<std::string>& texts) {
  engine::ComponentOn<engine::Text>("Instruction").text = texts.at(instructionStep);
}

void TutorialLevelContorller::NextStep(const std::vector<std::string>& texts) {
  if (GlobalGameData::IsSoundOn()) OkButtonSoundEffect->Play();
  ++instructionStep;
  ShowInstruction(texts);
}

void TutorialLevelContorller::PlayNormalLevel(void (TutorialLevelContorller::*stepHandler)(),
                                              const std::vector<std::string>& texts) {
  InstantiateTutorialCanvas();
  engine::Named("Map").SetActive(false);
  ShowInstruction(texts);
  ButtonListener = engine::Delegate<>::Of(this, stepHandler);
}

void TutorialLevelContorller::SubscribeEndHandlers() {
  Board().OnGameCompleted.Add(this, &TutorialLevelContorller::TutorialLevelContorller_OnGameCompleted);
  engine::ComponentOn<IntroOutro>(HeightContorller::IOUTRO_S)
      .OnOutroFinished.Add(this, &TutorialLevelContorller::TutorialLevelContorller_OnOutroFinished);
}

void TutorialLevelContorller::PlayNormalLevelOne() {
  PlayNormalLevel(&TutorialLevelContorller::NormalLevelOneStep, normalLevelOneInstructions);
}

void TutorialLevelContorller::PlayNormalLevelFour() {
  PlayNormalLevel(&TutorialLevelContorller::NormalLevelFourStep, normalLevelFourInstructions);
}

void TutorialLevelContorller::PlayNormalLevelSeven() {
  PlayNormalLevel(&TutorialLevelContorller::NormalLevelSevenStep, normalLevelSevenInstructions);
}

void TutorialLevelContorller::SetStepsButtonListener() {
  engine::ComponentOn<engine::Button>("OkButton").AddListener(ButtonListener);
}

void TutorialLevelContorller::TutorialLevelContorller_OnGameCompleted() {
  if (isTutorialFinger) StartRoutine(FadeOutTutorialFinger());
  isTutorialFingerClicked = true;
  engine::ComponentOn<engine::Text>("Instruction").text = WIN_TEXT;
}

void TutorialLevelContorller::TutorialLevelContorller_OnOutroFinished() {
  engine::ComponentOn<engine::Text>("Instruction").text = endOfTutorialText;
}

// ---- Level one ----

void TutorialLevelContorller::NormalLevelOneStep() {
  NextStep(normalLevelOneInstructions);
  switch (instructionStep) {
    case 1:
      engine::Named("TutorialLevelText").SetActive(false);
      break;
    case 4:
      StartRoutine(MoveTutorialArrow());
      break;
    case 5:
      StartRoutine(DisplaceTutorialArrow());
      break;
    case 6:
      engine::ComponentOn<engine::Image>("TutorialArrow").SetEnabled(false);
      break;
    case 7:
      engine::ComponentOn<engine::Image>("TutorialArrow").SetEnabled(false);
      hasStepFinished = false;
      InstantiateTutorialFinger({0.15f, 0, 0.4f});
      isTutorialFinger = true;
      StartRoutine(ShrinkOkButton());
      StartRoutine(WaitForStateFinisedLevelOne());
      SubscribeEndHandlers();
      ++instructionStep;
      endOfTutorialText = normalLevelOneInstructions.at(instructionStep);
      break;
    default:
      break;
  }
}

engine::WaitUntil TutorialLevelContorller::StepFinished() {
  return {[this] { return hasStepFinished; }, 0.2};
}

engine::Routine TutorialLevelContorller::WaitForStateFinisedLevelOne() {
  co_await StepFinished();
  Board().ButtonSubscribeForTag("2:2");
}

// ---- Level four ----

void TutorialLevelContorller::NormalLevelFourStep() {
  NextStep(normalLevelFourInstructions);
  if (instructionStep == 1) {
    engine::Named("TutorialLevelText").SetActive(false);
  } else if (instructionStep == 5) {
    StartRoutine(ShrinkOkButton());
    Board().ButtonSubscribeForTag("1:0");
    SubscribeEndHandlers();
    ++instructionStep;
    endOfTutorialText = normalLevelFourInstructions.at(instructionStep);
  }
}

// ---- Level seven ----

void TutorialLevelContorller::NormalLevelSevenStep() {
  NextStep(normalLevelSevenInstructions);
  if (instructionStep == 1) {
    auto& skips = engine::ComponentOn<SkipCounterHandler>("MainController");
    skips.ShowSkips();
    engine::Named("TutorialLevelText").SetActive(false);
  } else if (instructionStep == 3) {
    hasStepFinished = false;
    InstantiateTutorialFinger({-4.2f, 0, 0});
    isTutorialFinger = true;
    StartRoutine(ShrinkOkButton());
    StartRoutine(ContinueWithLevelSevenStepThree());
  } else if (instructionStep == 5) {
    // The skip press. The step handler leaves the skip button here: the outro makes the button
    // usable again, and later presses must not walk the instructions past their end.
    engine::GameObject& skipButton = engine::Named("SkipButton");
    auto& button = engine::ComponentOf<engine::Button>(skipButton);
    button.interactable = false;
    button.RemoveListener(ButtonListener);
    engine::ComponentOf<engine::Image>(skipButton).color = SkipButtonColor;
    engine::ComponentOn<engine::Text>("SkipText").color = SkipTextColor;
    StartRoutine(WaitForPreviousFinishedLevelSevenStepFive());
    SubscribeEndHandlers();
    endOfTutorialText = normalLevelSevenInstructions.back();
  }
}

engine::Routine TutorialLevelContorller::ContinueWithLevelSevenStepThree() {
  co_await StepFinished();
  Board().ButtonSubscribeForTag("2:0");
  TopEvents("2:0").OnButtonUpOnTop.Add(this, &TutorialLevelContorller::TutorialLevelContorller_OnButtonUpOnTop);
}

void TutorialLevelContorller::TutorialLevelContorller_OnButtonUpOnTop(std::string /*tag*/) {
  // A release that made no move (the press began off this top) is not the tap asked for:
  // going on without it would leave the level unwinnable with the cells the script opens.
  if (engine::ComponentOn<MoveCounterHandler>("MainController").TotalMoves() == 0) return;
  isTutorialFingerClicked = true;
  hasStepFinished = false;
  TopEvents("2:0").OnButtonUpOnTop.Remove(this, &TutorialLevelContorller::TutorialLevelContorller_OnButtonUpOnTop);
  Board().ButtonUnsubscribe();
  ++instructionStep;
  ShowInstruction(normalLevelSevenInstructions);
  StartRoutine(FadeOutTutorialFinger());
  StartRoutine(TutorialLevelSevenStepFourSetup());
}

engine::Routine TutorialLevelContorller::TutorialLevelSevenStepFourSetup() {
  auto& skipImage = engine::ComponentOn<engine::Image>("SkipButton");
  auto& skipText = engine::ComponentOn<engine::Text>("SkipText");
  SkipButtonColor = skipImage.color;
  SkipTextColor = skipText.color;
  skipImage.color = skipText.color = engine::Color::White();

  co_await StepFinished();
  isTutorialFingerClicked = false;
  hasStepFinished = false;
  StartRoutine(FadeInTutorialFingerForCanvas());

  co_await StepFinished();
  auto& skipButton = engine::ComponentOn<engine::Button>("SkipButton");
  skipButton.interactable = true;
  skipButton.AddListener(ButtonListener);
}

engine::Routine TutorialLevelContorller::WaitForPreviousFinishedLevelSevenStepFive() {
  co_await StepFinished();
  hasStepFinished = false;
  StartRoutine(FadeOutTutorialFingerForCanvas());
  Board().ButtonSubscribeForTag("1:1");
}

// ---- Freestyle level one ----

void TutorialLevelContorller::PlayFreestyleLevelOne() {
  alphaForHL = 235;
  InstantiateTutorialCanvas();
  ShowInstruction(freestyleLevelOneInstructions);
  engine::Named("Instruction").transform.localPosition = {-5, -180, 0};
  engine::Named("InstructionHL").transform.localPosition = {0, -180, 0};
  engine::Named("OkButton").transform.localPosition = {5, -5, 0};
  ButtonListener = engine::Delegate<>::Of(this, &TutorialLevelContorller::FreestyleLevelOneStep);
}

void TutorialLevelContorller::FreestyleLevelOneStep() {
  NextStep(freestyleLevelOneInstructions);
  if (instructionStep == 2) {
    engine::ComponentOn<engine::Image>("TutorialArrow").SetEnabled(false);
  } else if (instructionStep == 3) {
    auto& okButton = engine::ComponentOn<engine::Button>("OkButton");
    okButton.AddListener(engine::Delegate<>::Of(this, &TutorialLevelContorller::ButtonListnerForCanvasFadeOut));
    okButton.RemoveListener(ButtonListener);
  }
}

void TutorialLevelContorller::ButtonListnerForCanvasFadeOut() {
  StartRoutine(ShrinkOkButton());
  StartRoutine(FadeOutTutorialCanvas());
  Board().ButtonSubscribeForTag("2:2");
}
