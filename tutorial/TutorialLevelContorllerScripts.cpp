// Tutorial scripts: each lesson one routine, its instructions advanced by step presses, then one
// cell at a time opened to taps.
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "platform/Lookup.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "puzzle/TopEventHandler.h"
#include "tutorial/TutorialLevelContorller.h"

namespace {

HeightContorller& Board() { return engine::ComponentOn<HeightContorller>(SceneNames::MainController); }

TopEventHandler& TopEvents(const std::string& tag) {
  return engine::ComponentOn<TopEventHandler>(Constants::TOP_FRAME_S + tag);
}

engine::Image& TutorialArrow() { return engine::ComponentOn<engine::Image>(SceneNames::TutorialArrow); }

}  // namespace

// ---- Common steps ----

void TutorialLevelContorller::ShowInstruction(const std::vector<std::string>& texts) {
  engine::ComponentOn<engine::Text>(SceneNames::Instruction).text = texts.at(instructionStep);
}

engine::Signal TutorialLevelContorller::NextPress() {
  stepPressed_ = engine::Signal{};
  return stepPressed_;
}

void TutorialLevelContorller::NextStep(const std::vector<std::string>& texts) {
  if (GlobalGameData::IsSoundOn()) OkButtonSoundEffect->Play();
  ++instructionStep;
  ShowInstruction(texts);
}

engine::Routine TutorialLevelContorller::Steps(int presses, const std::vector<std::string>& texts) {
  for (int i = 0; i < presses; ++i) {
    co_await NextPress();
    NextStep(texts);
  }
}

engine::Routine TutorialLevelContorller::OpenNormalLevel(const std::vector<std::string>& texts) {
  InstantiateTutorialCanvas();
  engine::Named(SceneNames::Map).SetActive(false);
  ShowInstruction(texts);
  co_await Steps(1, texts);
  engine::Named(SceneNames::TutorialLevelText).SetActive(false);
}

void TutorialLevelContorller::SubscribeEndHandlers() {
  Board().OnGameCompleted.Add(this, &TutorialLevelContorller::TutorialLevelContorller_OnGameCompleted);
  engine::ComponentOn<IntroOutro>(HeightContorller::IOUTRO_S)
      .OnOutroFinished.Add(this, &TutorialLevelContorller::TutorialLevelContorller_OnOutroFinished);
}

engine::WaitUntil TutorialLevelContorller::FingerFaded(const engine::Signal& done, bool asStartedNow) {
  return done.Every(0.2, asStartedNow);
}

void TutorialLevelContorller::PlayNormalLevelOne() { StartRoutine(NormalLevelOne()); }

void TutorialLevelContorller::PlayNormalLevelFour() { StartRoutine(NormalLevelFour()); }

void TutorialLevelContorller::PlayNormalLevelSeven() { StartRoutine(NormalLevelSeven()); }

void TutorialLevelContorller::PlayFreestyleLevelOne() { StartRoutine(FreestyleLevelOne()); }

void TutorialLevelContorller::SetStepsButtonListener() {
  ButtonListener = engine::Delegate<>::Action(this, [this] { stepPressed_.Raise(); });
  engine::ComponentOn<engine::Button>(SceneNames::OkButton).AddListener(ButtonListener);
}

void TutorialLevelContorller::TutorialLevelContorller_OnGameCompleted() {
  if (isTutorialFinger) StartRoutine(FadeOutTutorialFinger());
  fingerBreathing.Stop();
  engine::ComponentOn<engine::Text>(SceneNames::Instruction).text = Texts::Get(TextId::Excellent);
}

void TutorialLevelContorller::TutorialLevelContorller_OnOutroFinished() {
  engine::ComponentOn<engine::Text>(SceneNames::Instruction).text = endOfTutorialText;
}

void TutorialLevelContorller::TutorialLevelContorller_OnButtonUpOnTop(std::string /*tag*/) {
  // A release that made no move (the press began off this top) is not the tap asked for:
  // going on without it would leave the level unwinnable with the cells the script opens.
  if (engine::ComponentOn<MoveCounterHandler>(SceneNames::MainController).TotalMoves() == 0) return;
  tappedOnTop_.Raise();
}

// ---- Level one: the board, the heights, a tap, the arrows; then one tap on 2:2 wins ----

engine::Routine TutorialLevelContorller::NormalLevelOne() {
  const auto& texts = normalLevelOneInstructions;
  co_await OpenNormalLevel(texts);
  co_await Steps(3, texts);
  // "The arrow that decides": the pointer bobs over the row, then visits its four arrows.
  engine::Signal pointingEnds;
  StartRoutine(MoveTutorialArrow(pointingEnds));
  co_await Steps(1, texts);
  pointingEnds.Raise();
  engine::RoutineHandle visiting = StartRoutine(DisplaceTutorialArrow());
  co_await Steps(1, texts);
  visiting.Stop();
  TutorialArrow().SetEnabled(false);
  co_await Steps(1, texts);
  // "Tap the column of height 1": the finger shows it, and once it is in, 2:2 opens.
  TutorialArrow().SetEnabled(false);
  engine::Signal fingerIn;
  InstantiateTutorialFinger({0.15f, 0, 0.4f}, fingerIn);
  isTutorialFinger = true;
  StartRoutine(ShrinkOkButton());
  SubscribeEndHandlers();
  ++instructionStep;
  endOfTutorialText = texts.at(instructionStep);
  co_await FingerFaded(fingerIn, true);
  Board().ButtonSubscribeForTag("2:2");
}

// ---- Level four: strategy and wrapped moves; then the player solves it through 1:0 ----

engine::Routine TutorialLevelContorller::NormalLevelFour() {
  const auto& texts = normalLevelFourInstructions;
  co_await OpenNormalLevel(texts);
  co_await Steps(4, texts);
  StartRoutine(ShrinkOkButton());
  Board().ButtonSubscribeForTag("1:0");
  SubscribeEndHandlers();
  ++instructionStep;
  endOfTutorialText = texts.at(instructionStep);
}

// ---- Level seven: skips; a tap on 2:0, a skip, then the rest without skipping ----

engine::Routine TutorialLevelContorller::NormalLevelSeven() {
  const auto& texts = normalLevelSevenInstructions;
  co_await OpenNormalLevel(texts);
  engine::ComponentOn<SkipCounterHandler>(SceneNames::MainController).ShowSkips();
  co_await Steps(2, texts);

  // "Tap the column of height 1": the finger shows 2:0, which opens once the finger is in.
  engine::Signal fingerIn;
  InstantiateTutorialFinger({-4.2f, 0, 0}, fingerIn);
  isTutorialFinger = true;
  StartRoutine(ShrinkOkButton());
  co_await FingerFaded(fingerIn, true);
  Board().ButtonSubscribeForTag("2:0");
  tappedOnTop_ = engine::Signal{};
  auto& top = TopEvents("2:0");
  top.OnButtonUpOnTop.Add(this, &TutorialLevelContorller::TutorialLevelContorller_OnButtonUpOnTop);
  co_await tappedOnTop_;

  // "Press skip": the world finger goes, the skip button lights up and the canvas finger points
  // at it; once that finger is in, the skip button takes the press.
  fingerBreathing.Stop();
  top.OnButtonUpOnTop.Remove(this, &TutorialLevelContorller::TutorialLevelContorller_OnButtonUpOnTop);
  Board().ButtonUnsubscribe();
  ++instructionStep;
  ShowInstruction(texts);
  engine::Signal fingerOut;
  StartRoutine(FadeOutTutorialFinger(fingerOut));
  auto& skipImage = engine::ComponentOn<engine::Image>(SceneNames::SkipButton);
  auto& skipText = engine::ComponentOn<engine::Text>(SceneNames::SkipText);
  SkipButtonColor = skipImage.color;
  SkipTextColor = skipText.color;
  skipImage.color = skipText.color = engine::Color::White();
  co_await FingerFaded(fingerOut, true);
  engine::Signal canvasFingerIn;
  StartRoutine(FadeInTutorialFingerForCanvas(canvasFingerIn));
  co_await FingerFaded(canvasFingerIn, false);
  auto& skipButton = engine::ComponentOn<engine::Button>(SceneNames::SkipButton);
  skipButton.interactable = true;
  skipButton.AddListener(ButtonListener);
  co_await Steps(1, texts);

  // "Finish without skipping": the skip button is left to the outro (later presses must not walk
  // the instructions past their end), the canvas finger goes and 1:1 opens.
  skipButton.interactable = false;
  skipButton.RemoveListener(ButtonListener);
  skipImage.color = SkipButtonColor;
  skipText.color = SkipTextColor;
  co_await FingerFaded(canvasFingerIn, false);
  StartRoutine(FadeOutTutorialFingerForCanvas());
  Board().ButtonSubscribeForTag("1:1");
  SubscribeEndHandlers();
  endOfTutorialText = texts.back();
}

// ---- Freestyle level one: the map and negative columns; the last press opens 2:2 ----

engine::Routine TutorialLevelContorller::FreestyleLevelOne() {
  const auto& texts = freestyleLevelOneInstructions;
  alphaForHL = 235;
  InstantiateTutorialCanvas();
  ShowInstruction(texts);
  engine::Named(SceneNames::Instruction).transform.localPosition = {-5, -180, 0};
  engine::Named(SceneNames::InstructionHL).transform.localPosition = {0, -180, 0};
  engine::Named(SceneNames::OkButton).transform.localPosition = {5, -5, 0};
  co_await Steps(2, texts);
  TutorialArrow().SetEnabled(false);
  co_await Steps(1, texts);
  // The last press shows no further instruction: the overlay goes and 2:2 opens.
  co_await NextPress();
  StartRoutine(ShrinkOkButton());
  StartRoutine(FadeOutTutorialCanvas());
  Board().ButtonSubscribeForTag("2:2");
}
