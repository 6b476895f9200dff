// The board controller: column heights and targets, moves, win and loss, the arrow row and
// the feedback effects of the puzzle scene.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ParticleSystem.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "common/CellMap.h"
#include "puzzle/ExtendedGameObject.h"
#include "puzzle/SequenceMove.h"

class HeightContorller : public engine::Component {
 public:
  // Resting colour of an arrow's back plate.
  static constexpr engine::Color COLOR_TRANSITION_BACK = engine::Color::Bytes(85, 75, 40, 255);
  std::deque<std::int32_t> sequenceAngles;  // angles still to come
  using OnGameCompletedAction = engine::Event<>;
  OnGameCompletedAction OnGameCompleted;  // raised once on a win, after the progress is written
  std::vector<SequenceMove> sequenceMoves;  // the four arrows, in creation order D, C, B, A
  std::string topClickedForOnUp;            // tag of the top last pressed; "" or "dummy" otherwise
  static inline const std::string SIDE_S = "Side", IOUTRO_S = "IntroOutro";
  std::vector<engine::GameObject*> columns, topFrames, topNumbers, topShadows, topNumberShadows;
  std::vector<ExtendedGameObject> extendedGoList;  // every tagged object with its cell's start height
  CellMap<engine::ParticleSystem*> hintParticlesDict;
  engine::AudioSource* columnTapSource = nullptr;    // scene
  engine::AudioSource* commonAudioSource = nullptr;  // scene
  engine::AudioClipPtr levelFailedClip, skipClip;    // scene
  std::array<engine::ParticleSystem*, 9> hintParticles{};  // scene, cells "0:0" .. "2:2"
  std::vector<engine::SpritePtr> numberSprites;            // scene: sprite of height h at h + 20
  CellMap<std::int32_t> columnHeights, targetHeights;
  std::function<engine::GameObject&(engine::GameObject& parent)> GameLost;  // scene template

  // Takes the starting heights from the level loader.
  void Awake() override;
  // Starts the advert bridge, the arrow row, collects the board, sets targets, starts the intro.
  void Start() override;

  // Opens every top to presses and releases.
  void ButtonSubscribe();
  // Opens the one top "TopFrame" + tag to presses and releases.
  void ButtonSubscribeForTag(const std::string& tag);
  // Closes every top to presses and sets topClickedForOnUp to "dummy".
  void ButtonUnsubscribe();
  // Opens every top to releases.
  void ButtonUpSubscribe();
  // Closes every top to releases.
  void ButtonUpUnsubscribe();

  // The skip button: spends a skip and advances the arrows, or asks for a video; once the
  // level has ended it takes no press.
  void OnSkipButtonCalled();
  // Whether the level has been won or lost.
  bool LevelEnded() const { return levelEnd_ != LevelEnd::None; }

  // Fills sequenceAngles from the level's list and tops it up with random angles.
  void FillSequenceAngles();
  // Creates one arrow record from its three images with the next queued angle.
  void SequenceMoveInit(const std::string& arrowName, const std::string& frameName, const std::string& backName,
                        std::uint8_t order);
  // Advances the row by one place; returns the angle of the arrow that was current.
  std::int32_t MoveSequence();
  // Slides an arrow's images by 10 units in x for `iteration` frames.
  engine::Routine ChangeSequenceMovePosition(SequenceMove* seqMove, int iteration);
  // Grows an arrow's images by 1 unit for `iteration` frames.
  engine::Routine ResizeSequenceMove(SequenceMove* seqMove, int iteration);
  // Fades the used arrow out, gives it the next angle, moves it to place 1 and fades it in.
  engine::Routine MoveSeq4(SequenceMove* seqMove);
  // One uniformly drawn arrow angle: 0, 45, ... 315, from the engine's random source.
  static std::int32_t RandomAngle();
  // The engine's random source as the rules draw from it.
  static int DrawAngleIndex();

  // Collects every tagged object of the board and the top builder's lists.
  void LoadReferences();
  // Sets the target of every cell from the level's map numbers, or 0 without a map.
  void SetLevelTarget();

  // A press on a top: remembers its tag.
  void HeightController_OnButtonDownOnTop(std::string tag);
  // A release on a top: makes the move when it follows a press on the same top.
  void HeightController_OnButtonUpOnTop(std::string tag);

  // Raises the column by one unit (heightChange is -HEIGHT_CHAGNE) with hint, sound and breath.
  void RaiseHeight(const std::string& tag, float heightChange);
  // Lowers the column by one unit (heightChange is +HEIGHT_CHAGNE); loses at -20.
  void DecreaseHeight(const std::string& tag, float heightChange);
  // Ends the level as won when every height equals its target and it has not ended already.
  void CheckForWin();
  // Records the win, tells the listeners, hides the count-down and starts the outro.
  void HandleGameWon();

  // Shows the shadow of a top exactly while its cell is off target.
  void SetTopShadow(engine::GameObject* object, const std::string& tag);
  // The pulse of a raised top; re-opens releases or loses when the height reached 20.
  engine::Routine Breath(engine::GameObject* frame, engine::GameObject* number);
  // Tints the failed column, fades the arrows out and shows the lost panel.
  engine::Routine HandleGameLost(std::string tag);
  // Plays the failure sound and fades the lost panel in with the message.
  engine::Routine DisplayGameLostAndPlayAudio(std::string message);
  // Reddens the move digits when the moves have run out.
  engine::Routine ProcessColor();

 private:
  enum class LevelEnd { None, Won, Lost };
  LevelEnd levelEnd_ = LevelEnd::None;

  // Ends the level as lost by the column of `tag`, unless it has ended already.
  void LoseByColumn(const std::string& tag);
  // Adds this controller's press and/or release handler to one top frame, or removes it.
  void SubscribeFrame(engine::GameObject* frame, bool down, bool up, bool add);
  // Moves every object of the cell by dz and updates its shadow and number; returns frame, number.
  std::pair<engine::GameObject*, engine::GameObject*> ShiftCell(const std::string& tag, float dz, std::int32_t h);
};
