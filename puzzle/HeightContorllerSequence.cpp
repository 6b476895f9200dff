// Board controller: the four arrows as the rules dealt and used them, and their animations.
#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "common/Utils.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"

namespace {

// The arrow's three images.
std::array<engine::GameObject*, 3> Images(const SequenceMove& m) { return {m.Arrow, m.Frame, m.Back}; }

// Adds to the current x, so overlapping slides sum up instead of overwriting each other. It keeps
// y and sets z to 0.
void MoveBy(engine::GameObject* obj, float dx) {
  const engine::Vec3 p = obj->transform.localPosition;
  obj->transform.localPosition = {p.x + dx, p.y, 0};
}

// Widens and heightens the rectangle by the same amount; a negative `d` shrinks it.
void GrowBy(engine::GameObject* obj, float d) { engine::ComponentOf<engine::RectTransform>(*obj).size += engine::Vec2(d, d); }

}  // namespace

int HeightContorller::DrawAngleIndex() { return engine::Random::Range(0, int(BoardRules::ANGLES.size())); }

// Call order matters: the number of records made so far is the slot asked of the rules, so the
// first call takes slot 0 and the fourth slot 3. The state must exist by then.
void HeightContorller::SequenceMoveInit(const std::string& arrowName, const std::string& frameName,
                                        const std::string& backName, std::uint8_t order) {
  SequenceMove move;
  move.Arrow = &engine::Named(arrowName);
  move.Frame = &engine::Named(frameName);
  move.Back = &engine::Named(backName);
  move.Order = order;
  move.Angle = state_->Arrows().Dealt(sequenceMoves.size());
  move.Arrow->transform.localRotation = engine::RotationZ(float(move.Angle));
  sequenceMoves.push_back(move);
}

void HeightContorller::MoveSequence() {
  // Drops the handles of finished routines, so the list holds just what an undo may still have to
  // stop and does not grow with every move.
  std::erase_if(sequenceRoutines_, [](const engine::RoutineHandle& r) { return !r.Running(); });
  for (std::size_t slot = 0; slot < sequenceMoves.size(); ++slot) {
    // The routines keep a pointer to this record across frames, so `sequenceMoves` must not grow
    // or be reordered while any of them runs.
    SequenceMove& m = sequenceMoves[slot];
    switch (m.Order) {
      case 1:
        // The frame counts are distances: at 10 units a frame the three slides cover 140, 170 and
        // 220, together 530, and the growth is 30, 30 and 40, together 100. MoveSeq4 takes back
        // exactly these sums, so a changed count here needs the same change there.
        sequenceRoutines_.push_back(StartRoutine(ChangeSequenceMovePosition(&m, 14)));
        sequenceRoutines_.push_back(StartRoutine(ResizeSequenceMove(&m, 30)));
        // The place changes at once while the picture takes up to 40 frames to follow, so a second
        // call during the animation still advances from the right place.
        m.Order = 2;
        break;
      case 2:
        sequenceRoutines_.push_back(StartRoutine(ChangeSequenceMovePosition(&m, 17)));
        sequenceRoutines_.push_back(StartRoutine(ResizeSequenceMove(&m, 30)));
        m.Order = 3;
        break;
      case 3:
        sequenceRoutines_.push_back(StartRoutine(ChangeSequenceMovePosition(&m, 22)));
        sequenceRoutines_.push_back(StartRoutine(ResizeSequenceMove(&m, 40)));
        m.Order = 4;
        break;
      case 4:
        // The record shows the angle the rules dealt it now, so that quick uses keep the order;
        // only the picture follows with the fade.
        m.Angle = state_->Arrows().Dealt(slot);
        sequenceRoutines_.push_back(StartRoutine(MoveSeq4(&m)));
        m.Order = 1;
        break;
      default:
        break;
    }
  }
}

engine::Routine HeightContorller::ChangeSequenceMovePosition(SequenceMove* seqMove, int iteration) {
  for (int i = 0; i < iteration; ++i) {
    for (engine::GameObject* obj : Images(*seqMove)) MoveBy(obj, 10);
    co_await engine::NextFrame{};
  }
}

engine::Routine HeightContorller::ResizeSequenceMove(SequenceMove* seqMove, int iteration) {
  for (int i = 0; i < iteration; ++i) {
    for (engine::GameObject* obj : Images(*seqMove)) GrowBy(obj, 1);
    co_await engine::NextFrame{};
  }
}

// Turns, shrinks and moves the arrow only between the two fades, while it is fully clear, so the
// jump from place 4 to place 1 is not seen.
engine::Routine HeightContorller::MoveSeq4(SequenceMove* seqMove) {
  engine::Graphic* arrow = &engine::ComponentOf<engine::Graphic>(*seqMove->Arrow);
  engine::Graphic* frame = &engine::ComponentOf<engine::Graphic>(*seqMove->Frame);
  engine::Graphic* back = &engine::ComponentOf<engine::Graphic>(*seqMove->Back);
  for (int i = 0; i < 30; ++i) {
    Utils::ColorizeMaskableGraphics(engine::Color::Clear(), {arrow, frame, back}, 20);
    co_await engine::NextFrame{};
  }
  Utils::SetFinalColor(engine::Color::Clear(), {arrow, frame, back});
  // Reads the angle now, not when the routine began, so the picture takes whatever the record
  // holds by this frame.
  seqMove->Arrow->transform.localRotation = engine::RotationZ(float(seqMove->Angle));
  // Relative like the slides: if a growth of 40 frames is still running when this 30-frame fade
  // ends, its remaining steps are added afterwards and the sums still come out right.
  for (engine::GameObject* obj : Images(*seqMove)) GrowBy(obj, -100);
  for (engine::GameObject* obj : Images(*seqMove)) MoveBy(obj, -530);
  // After a loss the row fades out for good: the arrow does not come back.
  for (int i = 0; i < 30; ++i) {
    // Tested on every frame, so a loss shown in the middle of the fade-in also ends it, and the
    // final colours below are not set.
    if (lossShown_) co_return;
    Utils::ColorizeMaskableGraphics(engine::Color::White(), {arrow, frame}, 20);
    Utils::ColorizeMaskableGraphic(COLOR_TRANSITION_BACK, back, 20);
    co_await engine::NextFrame{};
  }
  if (lossShown_) co_return;
  Utils::SetFinalColor(engine::Color::White(), {arrow, frame});
  back->color = COLOR_TRANSITION_BACK;
}
