// Board controller: an undo drawn. The rules take the step back; the board, the arrow row, the
// counters and the loss's look are set to what the state holds now.
#include "board/IconController.h"
#include "common/Utils.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

bool Freestyle() { return GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE; }

std::array<engine::GameObject*, 3> Images(const SequenceMove& m) { return {m.Arrow, m.Frame, m.Back}; }

// A stopped routine leaves its objects wherever its last frame put them, so the callers set the
// resting look themselves afterwards.
void StopAll(std::vector<engine::RoutineHandle>& routines) {
  for (engine::RoutineHandle& r : routines) r.Stop();
  routines.clear();
}

}  // namespace

// Copies what the images show now, so it has to run while the arrows stand still in their dealt
// places. Order 1 to 4 maps to index 0 to 3, and `at` throws for an order outside that range.
void HeightContorller::RecordPlaces() {
  for (const SequenceMove& m : sequenceMoves) {
    Place& place = places_.at(std::size_t(m.Order) - 1);
    const auto images = Images(m);
    for (std::size_t i = 0; i < images.size(); ++i) {
      place.positions[i] = images[i]->transform.localPosition;
      place.sizes[i] = engine::ComponentOf<engine::RectTransform>(*images[i]).size;
    }
  }
}

// The test of `state_` comes first because the others read through it. A breathing top refuses the
// undo, since Breath still has scales to write and releases to open.
bool HeightContorller::CanUndo() const {
  return state_ && state_->UndoDepth() > 0 && !state_->Won() && !breathing_ &&
         BoardRules::TutorialOf(Freestyle(), GlobalGameData::Level) == BoardRules::Tutorial::None;
}

bool HeightContorller::Undo() {
  if (!CanUndo()) return false;
  // Heights, skips and the loss are read before the rules step back, because afterwards the state
  // holds only the earlier values.
  const BoardRules::Board before = state_->Heights();
  const int skipsBefore = state_->Skips();
  // The rules may have decided a loss that is not on show yet; either sign means that the loss's
  // look has to go.
  const bool lost = lossShown_ || state_->LossKind() != BoardRules::Loss::None;
  state_->Undo();
  for (int cell = 0; cell < int(BoardRules::CELLS); ++cell) {
    const std::int32_t h = state_->Height(cell);
    const std::int32_t was = before[std::size_t(cell)];
    // Only changed cells move. For a column going back from 3 to 2 the difference is -1, which
    // times -HEIGHT_CHAGNE gives +HEIGHT_CHAGNE, the shift of a lowered column.
    if (h != was) ShiftCell(BoardRules::CellTag(cell), float(h - was) * -Constants::HEIGHT_CHAGNE, h);
  }
  DrawRowAtRest();
  if (lost) UndoLossLook();
  engine::ComponentOf<MoveCounterHandler>(gameObject()).ShowUndone(state_->Moves());
  if (state_->Skips() != skipsBefore) {
    auto& counter = engine::ComponentOf<SkipCounterHandler>(gameObject());
    counter.ShowSkips();
    counter.ShowLabel(false);
  }
  // Breath does not open releases after a loss, so they must be opened here for play to go on.
  if (lost) ButtonSubscribe();
  // Forgets a press made before the undo, so its release does not count as a tap on the restored
  // board.
  topClickedForOnUp = "";
  return true;
}

void HeightContorller::DrawRowAtRest() {
  // Must come first: a slide or growth still running would add its steps to the places written
  // below.
  StopAll(sequenceRoutines_);
  // With current slot 1, slots 1, 2, 3 and 0 get places 4, 3, 2 and 1. Adding 4 before the
  // subtraction keeps the unsigned value from dropping below zero.
  const std::size_t current = state_->Arrows().CurrentSlot();
  for (std::size_t slot = 0; slot < sequenceMoves.size(); ++slot) {
    SequenceMove& m = sequenceMoves[slot];
    // The current slot is at place 4, the next at place 3, and so on.
    m.Order = std::uint8_t(4 - (slot + 4 - current) % 4);
    m.Angle = state_->Arrows().Dealt(slot);
    m.Arrow->transform.localRotation = engine::RotationZ(float(m.Angle));
    const Place& place = places_.at(std::size_t(m.Order) - 1);
    const auto images = Images(m);
    for (std::size_t i = 0; i < images.size(); ++i) {
      images[i]->transform.localPosition = place.positions[i];
      engine::ComponentOf<engine::RectTransform>(*images[i]).size = place.sizes[i];
    }
    // A stopped fade may have left the images half clear, so the colours are set outright.
    engine::ComponentOf<engine::Graphic>(*m.Arrow).color = engine::Color::White();
    engine::ComponentOf<engine::Graphic>(*m.Frame).color = engine::Color::White();
    engine::ComponentOf<engine::Graphic>(*m.Back).color = COLOR_TRANSITION_BACK;
  }
}

void HeightContorller::UndoLossLook() {
  // The routines stop before the panel and the tint go, or they would keep writing to the panel's
  // texts and colour the column again.
  StopAll(lossRoutines_);
  lossShown_ = false;
  // No panel exists yet when the undo comes during the short wait before it is created.
  if (lostPanel_) engine::Engine::Current().RequestDestroy(*lostPanel_);
  lostPanel_ = nullptr;
  for (auto& [sprite, color] : tinted_) sprite->color = color;
  tinted_.clear();
  const bool skipsOpen = BoardRules::SkipsOpen(Freestyle(), GlobalGameData::Level);
  // Where the level does not open skips, the button and its text stay faint, at alpha 100 of 255,
  // and the button is not made pressable.
  const engine::Color skipColor = skipsOpen ? engine::Color::White() : engine::Color::Bytes(255, 255, 255, 100);
  engine::ComponentOn<engine::Image>(SceneNames::SkipButton).color = skipColor;
  engine::ComponentOn<engine::Text>(SceneNames::SkipText).color = skipColor;
  if (skipsOpen) engine::ComponentOn<engine::Button>(SceneNames::SkipButton).interactable = true;
}
