// The hint: for one skip, the next tap or skip of a shortest win from the board as it stands,
// pointed at by the tutorials' finger until the next tap, skip or undo.
#pragma once

#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/RoutineHandle.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "puzzle/HintSolver.h"

class HintController : public engine::Component {
 public:
  // The search's slice of a frame: 1 … 7 ms here, the costliest nodes (many skips) included.
  static constexpr long NODES_PER_FRAME = 60000;
  // 60 frames, 2 s at 30 frames a second: then the search gives up, and no skip is spent.
  long mostNodes = 60 * NODES_PER_FRAME;

  engine::Button* button = nullptr;         // scene: the hint control
  engine::Text* label = nullptr;            // scene: its label
  engine::Image* skipButtonImage = nullptr;  // scene: the hint control shows as strongly as the skip button
  engine::Image* canvasFinger = nullptr;    // scene: the finger's faint form over the skip button
  std::function<engine::GameObject&(engine::Scene&)> worldFinger;  // scene: the tutorials' world finger

  // The hint control and the key H: pays a skip and shows the next step of a shortest win, or
  // says why not. Nothing while a hint is searched or shown, or where no hint is given.
  void OnHintClicked();
  // Goes on with the search, takes the hint away once the board changed, fades its finger in,
  // and shows the control as strongly as the skip button, usable while a hint can be asked for.
  void Update() override;
  // Whether a hint can be asked for: the level is open to taps and skips, not a tutorial, not ended.
  bool Open() const;
  // The step the finger shows (None while none is shown).
  const BoardRules::HintStep& Shown() const { return shown_; }
  bool Searching() const { return search_ != nullptr; }

 private:
  std::unique_ptr<BoardRules::HintSearch> search_;
  int askedAt_ = -1;  // the state's changes when the hint was asked for
  BoardRules::HintStep shown_;
  engine::GameObject* fingerCopy_ = nullptr;
  engine::Graphic* fadingImage_ = nullptr;
  engine::SpriteRenderer* fadingSprite_ = nullptr;
  engine::RoutineHandle shake_;

  // Searches one slice; shows the hint, or says there is none, once the search ends.
  void Search();
  void Show(const BoardRules::HintStep& step);
  void Hide();
  // The refused control shakes.
  engine::Routine Shake();
};
