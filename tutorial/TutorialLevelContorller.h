// The tutorial overlay (instruction strip, OK button, pointing arrow, finger) and the four
// tutorial scripts of normal levels 1, 4, 7 and freestyle level 1, each one linear routine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Texts.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Scene.h"
#include "platform/Signal.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "platform/UI.h"

class TutorialLevelContorller : public engine::Component {
 public:
  // A template: builds its subtree as a top-level object of the scene and returns the root.
  using Template = std::function<engine::GameObject&(engine::Scene& scene)>;

  Template TutorialCanvas;  // scene: the tutorial canvas
  Template TutorialFinger;  // scene: the world finger
  engine::GameObject* tutorialCanvasCopy = nullptr;  // the canvas made by InstantiateTutorialCanvas
  engine::GameObject* tutorialFingerCopy = nullptr;  // the finger made by InstantiateTutorialFinger
  engine::AudioSource* OkButtonSoundEffect = nullptr;  // scene: sound of a step press
  engine::SpriteRenderer* FingerImg = nullptr;         // the sprite of the world finger
  engine::Color FingerImgColor = engine::Color::Bytes(210, 190, 150, 235);
  engine::Color TutoralArrowColor = engine::Color::Bytes(255, 255, 180, 255);
  engine::Color toGreyColor = engine::Color::Bytes(255, 255, 255, 160);
  engine::Color SkipButtonColor = engine::Color::White();  // saved by the level seven script
  engine::Color SkipTextColor = engine::Color::White();    // saved by the level seven script
  std::string endOfTutorialText;                            // shown once the outro has finished
  engine::Delegate<> ButtonListener;                        // a step press: goes on with the running script
  std::uint8_t instructionStep = 0;                         // index of the instruction on show
  bool isTutorialFinger = false;                            // a world finger has been created
  engine::RoutineHandle fingerBreathing;                    // the breathing of the finger on show
  std::uint8_t alphaForHL = 180;                            // alpha of the instruction strip
  std::array<float, 8> dispacementValues{0, 210, 380, 520, 0, 20, 35, 50};  // arrow jumps: x, then y
  std::vector<engine::Graphic*> toWhiteList, toGreyList, toHighlightList;
  std::vector<std::string> normalLevelOneInstructions = Texts::List(
      {TextId::LessonGrid, TextId::LessonHeights, TextId::LessonTapLowers, TextId::LessonOtherRises,
       TextId::LessonArrowPicks, TextId::LessonArrowOrder, TextId::LessonGoal, TextId::LessonTapOne,
       TextId::LessonNextLevel});
  std::vector<std::string> normalLevelFourInstructions = Texts::List(
      {TextId::LessonSumZero, TextId::LessonAvoidNegative, TextId::LessonAnyCell, TextId::LessonEdges,
       TextId::LessonWrap, TextId::LessonTryZero, TextId::LessonNextLevel});
  std::vector<std::string> normalLevelSevenInstructions = Texts::List(
      {TextId::LessonSkipForStars, TextId::LessonSkipCount, TextId::LessonSkipPerStars, TextId::LessonTapOne,
       TextId::LessonTapSkip, TextId::LessonNoSkip, TextId::LessonDone});
  std::vector<std::string> freestyleLevelOneInstructions = Texts::List(
      {TextId::LessonFreestyle, TextId::LessonMatchMap, TextId::LessonSameRules, TextId::LessonTapNegative});

  // ---- Overlay ----

  // Copies the canvas template as "TutorialCanvas" and fades it in.
  void InstantiateTutorialCanvas();
  // Copies the finger template as "TutorialFinger" at `localPosition` and fades it in; raises
  // `fadedIn` then.
  void InstantiateTutorialFinger(engine::Vec3 localPosition, engine::Signal fadedIn = {});

  // Fades the instruction, its strip and the OK button in and grows the button; a second later
  // the button pulses.
  engine::Routine FadeInTutorialCanvas();
  // Stops the canvas fade-in if it is still fading, then fades the OK button, the instruction
  // and its strip out.
  engine::Routine FadeOutTutorialCanvas();
  // Lets the OK button take presses, then grows it from 0 x 0 to 200 x 150.
  engine::Routine EnlargeOkButton();
  // Stops the OK button taking presses and shrinks it by the steps of EnlargeOkButton.
  engine::Routine ShrinkOkButton();
  // Pulses the OK button between white and orange for as long as the component lives.
  engine::Routine PulseOKButtonColor(engine::Image* okButtonImage, engine::Text* okButtonText);
  // Fades the world finger in, starts its breathing and raises `done`.
  engine::Routine FadeInTutorialFingerWithPulse(engine::Signal done = {});
  // Fades the world finger out and raises `done`.
  engine::Routine FadeOutTutorialFinger(engine::Signal done = {});
  // Fades the canvas finger in, starts its breathing and raises `done`.
  engine::Routine FadeInTutorialFingerForCanvas(engine::Signal done = {});
  // Fades the canvas finger out and raises `done`.
  engine::Routine FadeOutTutorialFingerForCanvas(engine::Signal done = {});
  // A breath every 2 s, from 0.5 s on, until its handle stops it.
  engine::Routine TutorialFingerBreathing(engine::Transform* transform);
  // One breath: the scale grows by 0.05 in x and shrinks back to where it began.
  engine::Routine TutorialFingerBreath(engine::Transform* transform);
  // Fades the arrow in and bobs it until `stepEnds` is raised; the bob then runs out to the end
  // of its rise or fall.
  engine::Routine MoveTutorialArrow(engine::Signal stepEnds);
  // Moves the arrow along the four sequence arrows until its handle stops it.
  engine::Routine DisplaceTutorialArrow();

  // ---- Scripts ----

  // Start the scripts of level one (the canvas, the map hidden, instruction 0), four, seven
  // and freestyle level one (the map stays, the strip sits lower).
  void PlayNormalLevelOne();
  void PlayNormalLevelFour();
  void PlayNormalLevelSeven();
  void PlayFreestyleLevelOne();
  // Lets the OK button's presses reach the running script.
  void SetStepsButtonListener();

  // The level is won: the finger fades out and the praise shows.
  void TutorialLevelContorller_OnGameCompleted();
  // The outro has finished: the last instruction shows.
  void TutorialLevelContorller_OnOutroFinished();
  // Level seven: a release on the top of 2:0; once it has made a move, the script goes on.
  void TutorialLevelContorller_OnButtonUpOnTop(std::string tag);

  // The scripts, each a lesson from its first instruction to the cell it opens.
  engine::Routine NormalLevelOne();
  engine::Routine NormalLevelFour();
  engine::Routine NormalLevelSeven();
  engine::Routine FreestyleLevelOne();

 private:
  // Writes texts[instructionStep] into "Instruction".
  void ShowInstruction(const std::vector<std::string>& texts);
  // Awaitable: the next step press (the OK button, or the skip button where a script adds it).
  engine::Signal NextPress();
  // A step press that a script awaited: the step sound, the next step and its text.
  void NextStep(const std::vector<std::string>& texts);
  // Awaits `presses` step presses, each one showing the next instruction.
  engine::Routine Steps(int presses, const std::vector<std::string>& texts);
  // Common start of the three normal-level scripts: the canvas, the map hidden, instruction 0;
  // the first press hides the level's number.
  engine::Routine OpenNormalLevel(const std::vector<std::string>& texts);
  // Subscribes the win and outro-finished handlers.
  void SubscribeEndHandlers();
  // Awaitable: a finger fade raised `done`, seen on a test every 0.2 s (the step comes on then).
  // With `asStartedNow` the script goes on as the separate waiting routine it replaces did.
  static engine::WaitUntil FingerFaded(const engine::Signal& done, bool asStartedNow);

  // Starts the OK button's pulse `seconds` from now.
  engine::Routine PulseOKButtonColorAfter(double seconds, engine::Image* okButtonImage, engine::Text* okButtonText);

  engine::Signal stepPressed_;     // raised by the step press the running script awaits
  engine::Signal tappedOnTop_;     // raised by the level seven tap the script awaits
  engine::RoutineHandle canvasFadeIn_;  // stopped by the fade-out, so that the two fades cannot
                                        // hold the instruction at half opacity against each other
};
