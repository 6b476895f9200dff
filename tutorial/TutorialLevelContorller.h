// The tutorial overlay (instruction strip, OK button, pointing arrow, finger) and the four
// tutorial scripts of normal levels 1, 4, 7 and freestyle level 1.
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
#include "platform/Scene.h"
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
  engine::Delegate<> ButtonListener;                        // the running script's step handler
  std::uint8_t instructionStep = 0;                         // index of the instruction on show
  bool isTutorialFinger = false;                            // a world finger has been created
  bool isTutorialFingerClicked = false;                     // ends the breathing loops
  bool hasStepFinished = false;                             // a finger fade has ended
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
  // Copies the finger template as "TutorialFinger" at `localPosition` and fades it in.
  void InstantiateTutorialFinger(engine::Vec3 localPosition);

  // Fades the instruction, its strip and the OK button in, grows the button, then pulses it.
  engine::Routine FadeInTutorialCanvas();
  // Fades the OK button, the instruction and its strip out.
  engine::Routine FadeOutTutorialCanvas();
  // Lets the OK button take presses, then grows it from 0 x 0 to 200 x 150.
  engine::Routine EnlargeOkButton();
  // Stops the OK button taking presses and shrinks it by the steps of EnlargeOkButton.
  engine::Routine ShrinkOkButton();
  // Pulses the OK button between white and orange for as long as the component lives.
  engine::Routine PulseOKButtonColor(engine::Image* okButtonImage, engine::Text* okButtonText);
  // Fades the world finger in, starts its breathing and sets hasStepFinished.
  engine::Routine FadeInTutorialFingerWithPulse();
  // Fades the world finger out and sets hasStepFinished.
  engine::Routine FadeOutTutorialFinger();
  // Fades the canvas finger in, starts its breathing and sets hasStepFinished.
  engine::Routine FadeInTutorialFingerForCanvas();
  // Fades the canvas finger out and sets hasStepFinished.
  engine::Routine FadeOutTutorialFingerForCanvas();
  // A breath every 2 s until isTutorialFingerClicked is set.
  engine::Routine TutorialFingerBreathing(engine::Transform* transform);
  // One breath: the scale grows by 0.05 in x and shrinks back to where it began.
  engine::Routine TutorialFingerBreath(engine::Transform* transform);
  // Fades the arrow in and bobs it while instruction 4 is on show.
  engine::Routine MoveTutorialArrow();
  // Moves the arrow along the four sequence arrows while instruction 5 is on show.
  engine::Routine DisplaceTutorialArrow();

  // ---- Scripts ----

  // Starts the level one script: the canvas, the map hidden, instruction 0.
  void PlayNormalLevelOne();
  // Starts the level four script.
  void PlayNormalLevelFour();
  // Starts the level seven script.
  void PlayNormalLevelSeven();
  // Starts the freestyle level one script (the map stays, the strip sits lower).
  void PlayFreestyleLevelOne();
  // Wires the running script's step handler to the OK button.
  void SetStepsButtonListener();

  // The level is won: the finger fades out and "优秀" shows.
  void TutorialLevelContorller_OnGameCompleted();
  // The outro has finished: the last instruction shows.
  void TutorialLevelContorller_OnOutroFinished();
  // Level seven: the tap on 2:0 has been made; on to the skip button.
  void TutorialLevelContorller_OnButtonUpOnTop(std::string tag);

  // Step handlers of the four scripts (OK presses; on level seven also the skip press).
  void NormalLevelOneStep();
  void NormalLevelFourStep();
  void NormalLevelSevenStep();
  void FreestyleLevelOneStep();
  // Freestyle level one, last press: the overlay goes and cell 2:2 opens.
  void ButtonListnerForCanvasFadeOut();

  // Level one: opens 2:2 once the finger has faded in.
  engine::Routine WaitForStateFinisedLevelOne();
  // Level seven: opens 2:0 once the finger has faded in and listens for its tap.
  engine::Routine ContinueWithLevelSevenStepThree();
  // Level seven: brightens the skip button, swaps the world finger for the canvas finger, then
  // lets the skip button take presses and reach the step handler.
  engine::Routine TutorialLevelSevenStepFourSetup();
  // Level seven: after the skip, takes the canvas finger away and opens 1:1.
  engine::Routine WaitForPreviousFinishedLevelSevenStepFive();

 private:
  // Writes texts[instructionStep] into "Instruction".
  void ShowInstruction(const std::vector<std::string>& texts);
  // A press reaching a step handler: the step sound, the next step and its text.
  void NextStep(const std::vector<std::string>& texts);
  // Common start of the three normal-level scripts.
  void PlayNormalLevel(void (TutorialLevelContorller::*stepHandler)(), const std::vector<std::string>& texts);
  // Subscribes the win and outro-finished handlers.
  void SubscribeEndHandlers();
  // Awaitable: goes on once a finger fade has set hasStepFinished, tested every 0.2 s.
  engine::WaitUntil StepFinished();

  // Set once FadeOutTutorialCanvas has begun; the canvas fade-in then stops, so that the two
  // fades cannot hold the instruction at half opacity against each other.
  bool canvasFadingOut_ = false;
};
