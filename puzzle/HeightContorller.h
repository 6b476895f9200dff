// The board controller: owns the puzzle state, hands taps and skips to the rules and draws
// what they decided: the columns, the arrow row, the win and the loss, and their effects.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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
#include "platform/RoutineHandle.h"
#include "platform/SpriteRenderer.h"
#include "platform/Sprite.h"
#include "common/CellMap.h"
#include "data/SceneNames.h"
#include "puzzle/ExtendedGameObject.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/SequenceMove.h"

class HeightContorller : public engine::Component {
 public:
  // Resting colour of an arrow's back plate.
  static constexpr engine::Color COLOR_TRANSITION_BACK = engine::Color::Bytes(85, 75, 40, 255);
  using OnGameCompletedAction = engine::Event<>;
  OnGameCompletedAction OnGameCompleted;  // raised once on a win, after the progress is written
  std::vector<SequenceMove> sequenceMoves;  // the four arrows, in creation order D, C, B, A
  std::string topClickedForOnUp;            // tag of the top last pressed; "" or "dummy" otherwise
  static inline const std::string SIDE_S = SceneNames::Side, IOUTRO_S = SceneNames::IntroOutro;
  std::vector<engine::GameObject*> columns, topFrames, topNumbers, topShadows, topNumberShadows;
  std::vector<ExtendedGameObject> extendedGoList;  // every tagged object with its cell's start height
  CellMap<engine::ParticleSystem*> hintParticlesDict;
  engine::AudioSource* columnTapSource = nullptr;    // scene
  engine::AudioSource* commonAudioSource = nullptr;  // scene
  engine::AudioClipPtr levelFailedClip, skipClip;    // scene
  std::array<engine::ParticleSystem*, 9> hintParticles{};  // scene, cells "0:0" .. "2:2"
  std::vector<engine::SpritePtr> numberSprites;            // scene: sprite of height h at NumberIndex(h)
  std::function<engine::GameObject&(engine::GameObject& parent)> GameLost;  // scene template

  // Takes the starting heights from the level loader.
  void Awake() override;
  // Starts the advert bridge, deals the arrow row into the puzzle state with the level's
  // targets, collects the board, starts the intro.
  void Start() override;

  // The puzzle state; it exists from the start step on.
  bool Started() const { return state_.has_value(); }
  const BoardRules::PuzzleState& State() const { return *state_; }
  // The height and the target of a cell, by tag, as the state holds them.
  std::int32_t Height(const std::string& tag) const;
  std::int32_t Target(const std::string& tag) const;
  // The heights and targets as cell maps in the order of COLUMN_ORDER.
  CellMap<std::int32_t> columnHeights() const;
  CellMap<std::int32_t> targetHeights() const;
  // The skips held at the start, once the skip counter has read the progress.
  void SetStartSkips(int skips) { state_->SetStartSkips(skips); }
  // Pays a skip for a hint and draws the skips left; false when none is held or the level ended.
  bool SpendSkipOnHint();
  // A watched video adds skips (the skip counter draws them).
  void VideoWatched() { state_->VideoWatched(); }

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
  // Whether the rules have ended the level (won or lost).
  bool LevelEnded() const { return state_ && state_->Ended(); }
  // Whether the loss the rules decided is on show (a raised column's only after its breath).
  bool LossShown() const { return lossShown_; }
  // Whether an undo would take a step back now: a step to take back, the level not won, no
  // tutorial script running, no move's breath running.
  bool CanUndo() const;
  // The undo control: takes back the last tap or skip and draws the board, the arrow row, the
  // counters and the stars as they were; after a loss the lost panel goes. False when it cannot.
  bool Undo();
  // Starts a routine of the loss's look, which an undo stops.
  void StartLossRoutine(engine::Routine routine) { lossRoutines_.push_back(StartRoutine(std::move(routine))); }

  // Creates one arrow record from its three images with the angle the rules dealt it.
  void SequenceMoveInit(const std::string& arrowName, const std::string& frameName, const std::string& backName,
                        std::uint8_t order);
  // Draws the row advanced by one place after the rules used its current arrow.
  void MoveSequence();
  // Slides an arrow's images by 10 units in x for `iteration` frames.
  engine::Routine ChangeSequenceMovePosition(SequenceMove* seqMove, int iteration);
  // Grows an arrow's images by 1 unit for `iteration` frames.
  engine::Routine ResizeSequenceMove(SequenceMove* seqMove, int iteration);
  // Fades the used arrow out, gives it the next angle, moves it to place 1 and fades it in.
  engine::Routine MoveSeq4(SequenceMove* seqMove);
  // The engine's random source as the rules draw from it.
  static int DrawAngleIndex();

  // Collects every tagged object of the board and the top builder's lists.
  void LoadReferences();
  // The target of every cell from the level's map numbers, or 0 without a map.
  static BoardRules::Board LevelTargets();

  // A press on a top: remembers its tag.
  void HeightController_OnButtonDownOnTop(std::string tag);
  // A release on a top: hands the tap to the rules when it follows a press on the same top,
  // and draws the move they made.
  void HeightController_OnButtonUpOnTop(std::string tag);

  // Draws the raised column one unit up (heightChange is -HEIGHT_CHAGNE) with hint, sound and
  // breath; `loss` is the move's, shown once the breath ends when the raised column lost.
  void RaiseHeight(const std::string& tag, float heightChange, BoardRules::Loss loss);
  // Draws the lowered column one unit down (heightChange is +HEIGHT_CHAGNE); shows the loss at
  // once when the lowered column lost.
  void DecreaseHeight(const std::string& tag, float heightChange, BoardRules::Loss loss);
  // Records the win, tells the listeners, hides the count-down and starts the outro.
  void HandleGameWon();

  // Shows the shadow of a top exactly while its cell is off target.
  void SetTopShadow(engine::GameObject* object, const std::string& tag);
  // The pulse of a raised top; then re-opens releases, or shows the loss when the move lost by
  // the raised column.
  engine::Routine Breath(engine::GameObject* frame, engine::GameObject* number, BoardRules::Loss loss);
  // Tints the failed column, fades the arrows out and shows the lost panel with the loss's message.
  engine::Routine HandleGameLost(std::string tag, BoardRules::Loss loss);
  // Plays the failure sound and fades the lost panel in with the message.
  engine::Routine DisplayGameLostAndPlayAudio(std::string message);
  // Reddens the move digits when the moves have run out.
  engine::Routine ProcessColor();

 private:
  // Shows the skips left, and the advert offer on the skip button once there are none.
  void ShowSkipsLeft();

  std::optional<BoardRules::PuzzleState> state_;
  BoardRules::Board startHeights_{};
  bool lossShown_ = false;  // the loss the rules decided is on show: the arrow row stays faded
  bool breathing_ = false;  // a raised top breathes: the move is still being drawn
  // The arrow row's routines and the loss's, which an undo stops before it draws the state.
  std::vector<engine::RoutineHandle> sequenceRoutines_, lossRoutines_;
  // Each arrow place's (order 1 … 4) local positions and sizes of arrow, frame and back.
  struct Place {
    std::array<engine::Vec3, 3> positions;
    std::array<engine::Vec2, 3> sizes;
  };
  std::array<Place, 4> places_{};
  engine::GameObject* lostPanel_ = nullptr;
  // The failed column's sprites and their colours before the loss tinted them.
  std::vector<std::pair<engine::SpriteRenderer*, engine::Color>> tinted_;

  // Records the places of the four arrows as they were dealt.
  void RecordPlaces();
  // Draws the arrow row as the state holds it, with every arrow at rest in its place.
  void DrawRowAtRest();
  // Takes the loss's look away: the routines, the panel, the tint, the faded row and skip button.
  void UndoLossLook();

  // Shows the loss of the column of `tag`.
  void LoseByColumn(const std::string& tag, BoardRules::Loss loss);
  // Adds this controller's press and/or release handler to one top frame, or removes it.
  void SubscribeFrame(engine::GameObject* frame, bool down, bool up, bool add);
  // Moves every object of the cell by dz and updates its shadow and number; returns frame, number.
  std::pair<engine::GameObject*, engine::GameObject*> ShiftCell(const std::string& tag, float dz, std::int32_t h);
};
