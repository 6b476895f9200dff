// The tutorial overlay (instruction strip, OK button, pointing arrow, finger) and the four
// tutorial scripts of normal levels 1, 4, 7 and freestyle level 1, each one linear routine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  std::vector<std::string> normalLevelOneInstructions{
      "这里有一个3x3的方块布局",
      "每一个方块数字代表着它的高度",
      "当你点击一个方块，它的高度会减少1",
      "相对地，其它某个方块数字会加1",
      "数字变换的方块基于序列中最后的箭头",
      "有4个箭头按顺序指向",
      "你要将所有的方块的高度变为0",
      "请根据提示，点击高度为1的方块",
      "点击开始下一关"};
  std::vector<std::string> normalLevelFourInstructions{
      "在经典关卡中，高度数字的总和总是0",
      "一种游戏策略就是别碰那些负数格子",
      "每一个方块都能被其他所有格子影响",
      "一些移动可能会超出3x3的布局边界",
      "这些移动将会影响在另一侧的相反方块",
      "现在来试试让所有方块高度变成0",
      "点击开始下一关"};
  std::vector<std::string> normalLevelSevenInstructions{
      "你或许需要跳过来获取3星",
      "在右上角你可以看到你剩下多少跳过机会",
      "每获取30个星星，多一次跳过次数",
      "请根据提示，点击高度为1的方块",
      "点击跳过按钮，跳过下一步",
      "不使用跳过，来完成关卡",
      "教程结束, 点击开始下一关"};
  std::vector<std::string> freestyleLevelOneInstructions{
      "自由模式相较于经典模式更加灵活",
      "使方块数字与左上角地图一致",
      "其他的规则保持不变",
      "你可能需要点击负数的方块"};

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

  // The level is won: the finger fades out and "优秀" shows.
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
