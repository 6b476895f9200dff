// Board controller: set-up, input pairing, the rules' moves and skips drawn, the won level's hand-over.
#include "puzzle/HeightContorller.h"

#include "ads/KorvoAds.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "data/Vibration.h"
#include "menus/BriefNotice.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/BoardRules.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "puzzle/TopEventHandler.h"

namespace {

// The objects of one cell share its tag, so a part of the name is what tells column, frame, number
// and shadow apart.
bool NameHas(const engine::GameObject& obj, const std::string& part) {
  return obj.name.find(part) != std::string::npos;
}

}  // namespace

void HeightContorller::Awake() {
  // Start builds the state from these heights, so this has to run first. Cells are fetched by tag,
  // which makes their order in setupLevel irrelevant.
  startHeights_ = BoardRules::FromCells(engine::ComponentOf<LevelLoader>(gameObject()).setupLevel());
}

void HeightContorller::Start() {
  KorvoAds* ads = KorvoAds::getInstance();
  ads->setlistener();
  ads->init();
  // The state must exist before the steps below: LoadReferences and the intro get their heights
  // through columnHeights and targetHeights, which read it.
  state_.emplace(startHeights_, LevelTargets(), GlobalGameData::sequence, &DrawAngleIndex);
  sequenceMoves.reserve(4);
  // The test lowers i before the body runs, so the unsigned counter takes the values 3, 2, 1, 0
  // and the orders passed are 4, 3, 2, 1.
  for (std::size_t i = 4; i-- > 0;)  // D (order 4) first, A (order 1) last
    SequenceMoveInit(SceneNames::SequenceArrows[i], SceneNames::SequenceFrames[i], SceneNames::SequenceBacks[i],
                     std::uint8_t(i + 1));
  RecordPlaces();
  // Fills the object lists whose addresses the intro receives next, so it cannot move below that
  // call.
  LoadReferences();
  auto& introOutro = engine::ComponentOn<IntroOutro>(IOUTRO_S);
  StartRoutine(introOutro.Intro(&extendedGoList, &topNumbers, &topFrames, &topShadows, &topNumberShadows,
                                &numberSprites, columnHeights(), targetHeights()));
  // Effects are paired with tags by position, so hintParticles needs at least as many entries as
  // HINT_ORDER, in the same order. RaiseHeight later looks them up by tag.
  for (std::size_t i = 0; i < Constants::HINT_ORDER.size(); ++i)
    hintParticlesDict.Add(Constants::HINT_ORDER[i], hintParticles[i]);
}

std::int32_t HeightContorller::Height(const std::string& tag) const { return state_->Height(BoardRules::CellIndex(tag)); }

std::int32_t HeightContorller::Target(const std::string& tag) const { return state_->Target(BoardRules::CellIndex(tag)); }

namespace {

CellMap<std::int32_t> AsCells(const BoardRules::Board& board) {
  CellMap<std::int32_t> cells;
  for (std::size_t i = 0; i < BoardRules::CELLS; ++i) cells.Add(BoardRules::CellTag(int(i)), board[i]);
  return cells;
}

}  // namespace

// Each call builds a new map from the current state; a map obtained earlier does not follow later
// moves.
CellMap<std::int32_t> HeightContorller::columnHeights() const { return AsCells(state_->Heights()); }

CellMap<std::int32_t> HeightContorller::targetHeights() const { return AsCells(state_->Targets()); }

void HeightContorller::LoadReferences() {
  // No move has been made yet, so the height stored with each object is the starting one.
  for (const auto& [tag, height] : columnHeights()) {
    for (engine::GameObject* obj : engine::FindWithTag(tag)) {
      extendedGoList.push_back(ExtendedGameObject{height, tag, obj});
      if (NameHas(*obj, SceneNames::Column)) columns.push_back(obj);
    }
  }
  // The lists are taken as they stand now, so TopGenerator must have filled them before this
  // point.
  const auto& tops = engine::ComponentOn<TopGenerator>(SceneNames::Tops);
  topShadows = tops.topShadowList;
  topNumbers = tops.topNumberList;
  topFrames = tops.topFrameList;
  topNumberShadows = tops.topNumberShadowList;
}

BoardRules::Board HeightContorller::LevelTargets() {
  const auto& map = GlobalGameData::MapNumbers;
  // A level with no map and a level with an empty one both end up with 0 as the target of every
  // cell.
  return map ? BoardRules::Targets(*map) : BoardRules::Board{};
}

// ---- Input ----

void HeightContorller::SubscribeFrame(engine::GameObject* frame, bool down, bool up, bool add) {
  // Press and release are switched separately because a tap that was made drops only the release
  // handlers, while the end of a level drops the press handlers.
  auto& events = engine::ComponentOf<TopEventHandler>(*frame);
  if (down) {
    if (add)
      events.OnButtonDownOnTop.Add(this, &HeightContorller::HeightController_OnButtonDownOnTop);
    else
      events.OnButtonDownOnTop.Remove(this, &HeightContorller::HeightController_OnButtonDownOnTop);
  }
  if (up) {
    if (add)
      events.OnButtonUpOnTop.Add(this, &HeightContorller::HeightController_OnButtonUpOnTop);
    else
      events.OnButtonUpOnTop.Remove(this, &HeightContorller::HeightController_OnButtonUpOnTop);
  }
}

void HeightContorller::ButtonSubscribe() {
  for (engine::GameObject* frame : topFrames) SubscribeFrame(frame, true, true, true);
}

void HeightContorller::ButtonSubscribeForTag(const std::string& tag) {
  SubscribeFrame(&engine::Named(Constants::TOP_FRAME_S + tag), true, true, true);
}

void HeightContorller::ButtonUnsubscribe() {
  for (engine::GameObject* frame : topFrames) SubscribeFrame(frame, true, false, false);
  // Removing the press handlers does not stop a release already under way; replacing the
  // remembered tag keeps that release from matching and making a move.
  topClickedForOnUp = "dummy";
}

void HeightContorller::ButtonUpSubscribe() {
  for (engine::GameObject* frame : topFrames) SubscribeFrame(frame, false, true, true);
}

void HeightContorller::ButtonUpUnsubscribe() {
  for (engine::GameObject* frame : topFrames) SubscribeFrame(frame, false, true, false);
}

// A press only remembers its cell. The move is made on release.
void HeightContorller::HeightController_OnButtonDownOnTop(std::string tag) { topClickedForOnUp = std::move(tag); }

void HeightContorller::HeightController_OnButtonUpOnTop(std::string tag) {
  // Press and release must name the same cell, so sliding to another top before letting go cancels
  // the tap.
  if (tag != topClickedForOnUp) return;
  const BoardRules::TapResult tap = state_->Tap(BoardRules::CellIndex(tag));
  // A refused tap leaves the release handlers and the remembered tag in place, as nothing was
  // played.
  if (!tap.made) return;
  engine::ComponentOf<MoveCounterHandler>(gameObject()).ShowMove(tap);
  // With the release handlers gone no further move can be made until one of the subscribe methods
  // adds them again.
  ButtonUpUnsubscribe();
  const BoardRules::MoveResult& move = tap.move;
  // This loss changes no height and leaves move.raised at -1, for which CellTag would throw, so
  // the drawing of columns belongs to the other branch.
  if (move.loss == BoardRules::Loss::Moves) {
    // The move counter has shown the loss; the arrow row fades as after any loss.
    lossShown_ = true;
    StartLossRoutine(engine::ComponentOn<IntroOutro>(IOUTRO_S).FadeOutSequence());
    StartLossRoutine(ProcessColor());
  } else {
    MoveSequence();
    // The state already holds the new heights after Tap; these two calls only draw them, shifting
    // the two cells by the same step in opposite directions.
    RaiseHeight(BoardRules::CellTag(move.raised), -Constants::HEIGHT_CHAGNE, move.loss);
    DecreaseHeight(tag, Constants::HEIGHT_CHAGNE, move.loss);
    if (move.won) {
      // The release handlers were removed above, so dropping the press handlers too shuts off the
      // tops before the outro.
      ButtonUnsubscribe();
      HandleGameWon();
    }
  }
  topClickedForOnUp = "";
}

void HeightContorller::OnSkipButtonCalled() {
  if (LevelEnded()) return;
  // Without skips the press asks for an advert and returns; the current arrow is not used up.
  if (state_->Skips() <= 0) {
    // Off Android no advert service answers: the press says so instead of nothing.
    if (!engine::Application::IsAndroid()) BriefNotice::Say(Texts::Get(TextId::NoAdverts));
    KorvoAds::getInstance()->videoAds();
    return;
  }
  if (GlobalGameData::IsSoundOn()) {
    commonAudioSource->clip = skipClip;
    commonAudioSource->Play();
  }
  // The state changes first because ShowSkipsLeft reads the remaining count from it.
  state_->Skip();
  ShowSkipsLeft();
  MoveSequence();
}

bool HeightContorller::SpendSkipOnHint() {
  // Unlike a press of the skip button, this spends a skip without moving the arrow row. On failure
  // the counter is left untouched.
  if (!state_->SpendSkip()) return false;
  ShowSkipsLeft();
  return true;
}

void HeightContorller::ShowSkipsLeft() {
  auto& counter = engine::ComponentOf<SkipCounterHandler>(gameObject());
  counter.ShowSkips();
  // Out of skips, the skip button offers the advert instead.
  if (state_->Skips() <= 0) counter.ShowLabel(true);
}

// ---- Moves ----

std::pair<engine::GameObject*, engine::GameObject*> HeightContorller::ShiftCell(const std::string& tag, float dz,
                                                                                std::int32_t h) {
  // Both stay null when no object of the cell carries the matching name.
  engine::GameObject* frame = nullptr;
  engine::GameObject* number = nullptr;
  for (engine::GameObject* obj : engine::FindWithTag(tag)) {
    // Every object with the tag moves, the column as well as its top, so the cell stays together.
    // The shift is relative and must be applied once per height change.
    obj->transform.SetPosition(obj->transform.position() + engine::Vec3(0, 0, dz));
    if (NameHas(*obj, Constants::TOP_SHADOW_S)) SetTopShadow(obj, tag);
    if (NameHas(*obj, Constants::TOP_NUMBER_S)) {
      // Sprites run from LOW_LIMIT upwards: height -3 uses index 17, and heights -20 to 20 need 41
      // sprites. A height outside the list makes at() throw.
      engine::ComponentOf<engine::SpriteRenderer>(*obj).sprite = numberSprites.at(BoardRules::NumberIndex(h));
      number = obj;
    }
    if (NameHas(*obj, Constants::TOP_FRAME_S)) frame = obj;
  }
  return {frame, number};
}

void HeightContorller::RaiseHeight(const std::string& tag, float heightChange, BoardRules::Loss loss) {
  const std::int32_t h = Height(tag);
  engine::ParticleSystem* hint = hintParticlesDict[tag];
  const engine::Vec3 at = hint->transform().position();
  // The effect's depth is computed afresh from the new height, so repeated moves add up no error,
  // while x and y stay as placed.
  hint->transform().SetPosition({at.x, at.y, float(h) * heightChange - 2.2f});
  hint->Play();
  const auto [frame, number] = ShiftCell(tag, heightChange, h);
  if (GlobalGameData::IsSoundOn()) columnTapSource->Play();
  Vibration::Buzz(Vibration::TAP_MS);
  // Raised before the routine starts, so the flag is already set when Breath takes its first step.
  breathing_ = true;
  // A TooHigh loss is not acted on here but handed to Breath along with the frame and number.
  StartRoutine(Breath(frame, number, loss));
}

void HeightContorller::DecreaseHeight(const std::string& tag, float heightChange, BoardRules::Loss loss) {
  ShiftCell(tag, heightChange, Height(tag));
  // Only Ground concerns the lowered column. For TooHigh the losing cell is the raised one, so
  // ending the level here would name the wrong tag.
  if (loss == BoardRules::Loss::Ground) LoseByColumn(tag, loss);
}

void HeightContorller::LoseByColumn(const std::string& tag, BoardRules::Loss loss) {
  // The flag is set and the press handlers are dropped before the loss routine starts, so no new
  // tap can begin while it plays.
  lossShown_ = true;
  ButtonUnsubscribe();
  StartLossRoutine(HandleGameLost(tag, loss));
}

void HeightContorller::HandleGameWon() {
  const auto& moves = engine::ComponentOn<MoveCounterHandler>(SceneNames::MainController);
  // The win is recorded before subscribers of OnGameCompleted are called, and the value returned
  // is kept for the outro.
  const std::int32_t starsEarnedAlready = ProgressStore::RecordWin(moves.TotalMoves(), moves.RemainingStars());
  if (OnGameCompleted.HasSubscribers()) OnGameCompleted.Invoke();
  // The countdown parts are made transparent rather than removed, so lookups by name still find
  // them.
  engine::ComponentOn<engine::Text>(SceneNames::CountDownText).color = engine::Color::Clear();
  engine::ComponentOn<engine::Image>(SceneNames::CountDownHighlight).color = engine::Color::Clear();
  engine::ComponentOn<engine::Image>(SceneNames::CountDownHighlight2).color = engine::Color::Clear();
  auto& introOutro = engine::ComponentOn<IntroOutro>(IOUTRO_S);
  // The outro works on the member lists through their addresses, so they must stay alive and
  // filled while it runs.
  StartRoutine(introOutro.Outro(&extendedGoList, &topNumbers, &topFrames, &topNumberShadows, starsEarnedAlready));
}
