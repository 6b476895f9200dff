// Board controller: set-up, input pairing, moves, win and the won level's hand-over.
#include "puzzle/HeightContorller.h"

#include "ads/KorvoAds.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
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

bool NameHas(const engine::GameObject& obj, const std::string& part) {
  return obj.name.find(part) != std::string::npos;
}

// Cells of the hint effects, in the order of hintParticles.
const std::array<const std::string*, 9> kHintCells{&Constants::COL00, &Constants::COL01, &Constants::COL02,
                                                   &Constants::COL10, &Constants::COL11, &Constants::COL12,
                                                   &Constants::COL20, &Constants::COL21, &Constants::COL22};

}  // namespace

void HeightContorller::Awake() { columnHeights = engine::ComponentOf<LevelLoader>(gameObject()).setupLevel(); }

void HeightContorller::Start() {
  KorvoAds* ads = KorvoAds::getInstance();
  ads->setlistener();
  ads->init();
  FillSequenceAngles();
  sequenceMoves.reserve(4);
  SequenceMoveInit("SequenceArrowD", "SequenceFrameD", "SequenceBackD", 4);
  SequenceMoveInit("SequenceArrowC", "SequenceFrameC", "SequenceBackC", 3);
  SequenceMoveInit("SequenceArrowB", "SequenceFrameB", "SequenceBackB", 2);
  SequenceMoveInit("SequenceArrowA", "SequenceFrameA", "SequenceBackA", 1);
  LoadReferences();
  SetLevelTarget();
  auto& introOutro = engine::ComponentOn<IntroOutro>(IOUTRO_S);
  StartRoutine(introOutro.Intro(&extendedGoList, &topNumbers, &topFrames, &topShadows, &topNumberShadows,
                                &numberSprites, &columnHeights, &targetHeights));
  for (std::size_t i = 0; i < kHintCells.size(); ++i) hintParticlesDict.Add(*kHintCells[i], hintParticles[i]);
}

void HeightContorller::LoadReferences() {
  for (const auto& [tag, height] : columnHeights) {
    for (engine::GameObject* obj : engine::FindWithTag(tag)) {
      extendedGoList.push_back(ExtendedGameObject{height, tag, obj});
      if (NameHas(*obj, "Column")) columns.push_back(obj);
    }
  }
  const auto& tops = engine::ComponentOn<TopGenerator>("Tops");
  topShadows = tops.topShadowList;
  topNumbers = tops.topNumberList;
  topFrames = tops.topFrameList;
  topNumberShadows = tops.topNumberShadowList;
}

void HeightContorller::SetLevelTarget() {
  targetHeights = CellMap<std::int32_t>{};
  const auto& map = GlobalGameData::MapNumbers;
  const bool hasMap = map && !map->empty();
  for (std::size_t i = 0; i < Constants::COLUMN_ORDER.size(); ++i)
    targetHeights.Add(Constants::COLUMN_ORDER[i], hasMap ? std::int32_t(map->at(i)) : 0);
}

// ---- Input ----

void HeightContorller::SubscribeFrame(engine::GameObject* frame, bool down, bool up, bool add) {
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
  topClickedForOnUp = "dummy";
}

void HeightContorller::ButtonUpSubscribe() {
  for (engine::GameObject* frame : topFrames) SubscribeFrame(frame, false, true, true);
}

void HeightContorller::ButtonUpUnsubscribe() {
  for (engine::GameObject* frame : topFrames) SubscribeFrame(frame, false, true, false);
}

void HeightContorller::HeightController_OnButtonDownOnTop(std::string tag) { topClickedForOnUp = std::move(tag); }

void HeightContorller::HeightController_OnButtonUpOnTop(std::string tag) {
  if (tag != topClickedForOnUp) return;
  const bool exhausted = engine::ComponentOf<MoveCounterHandler>(gameObject()).IncrementNumberOfMoves();
  ButtonUpUnsubscribe();
  if (exhausted) {
    // The move counter has shown the loss; the arrow row fades as after any loss.
    levelEnd_ = LevelEnd::Lost;
    StartRoutine(engine::ComponentOn<IntroOutro>(IOUTRO_S).FadeOutSequence());
    StartRoutine(ProcessColor());
  } else {
    const std::int32_t angle = MoveSequence();
    BoardRules::Board heights = BoardRules::FromCells(columnHeights);
    const BoardRules::MoveResult move =
        BoardRules::ApplyMove(heights, BoardRules::CellIndex(tag), angle, BoardRules::FromCells(targetHeights));
    RaiseHeight(BoardRules::CellTag(move.raised), -Constants::HEIGHT_CHAGNE);
    DecreaseHeight(tag, Constants::HEIGHT_CHAGNE);
    // A move that reached a limit loses and never wins.
    if (move.won) CheckForWin();
  }
  topClickedForOnUp = "";
}

void HeightContorller::OnSkipButtonCalled() {
  if (LevelEnded()) return;
  auto& skips = engine::ComponentOn<SkipCounterHandler>("MainController");
  if (!skips.HasSkips()) {
    KorvoAds::getInstance()->videoAds();
    return;
  }
  if (GlobalGameData::IsSoundOn()) {
    commonAudioSource->clip = skipClip;
    commonAudioSource->Play();
  }
  skips.DecrementSkips();
  MoveSequence();
  if (!skips.HasSkips()) engine::ComponentOn<engine::Text>("SkipText").text = "广告";
}

// ---- Moves ----

std::pair<engine::GameObject*, engine::GameObject*> HeightContorller::ShiftCell(const std::string& tag, float dz,
                                                                                std::int32_t h) {
  engine::GameObject* frame = nullptr;
  engine::GameObject* number = nullptr;
  for (engine::GameObject* obj : engine::FindWithTag(tag)) {
    obj->transform.SetPosition(obj->transform.position() + engine::Vec3(0, 0, dz));
    if (NameHas(*obj, Constants::TOP_SHADOW_S)) SetTopShadow(obj, tag);
    if (NameHas(*obj, Constants::TOP_NUMBER_S)) {
      const auto sprite = std::size_t(h - BoardRules::LOW_LIMIT);  // the lowest height's sprite is first
      engine::ComponentOf<engine::SpriteRenderer>(*obj).sprite = numberSprites.at(sprite);
      number = obj;
    }
    if (NameHas(*obj, Constants::TOP_FRAME_S)) frame = obj;
  }
  return {frame, number};
}

void HeightContorller::RaiseHeight(const std::string& tag, float heightChange) {
  const std::int32_t h = ++columnHeights[tag];
  engine::ParticleSystem* hint = hintParticlesDict[tag];
  const engine::Vec3 at = hint->transform().position();
  hint->transform().SetPosition({at.x, at.y, float(h) * heightChange - 2.2f});
  hint->Play();
  const auto [frame, number] = ShiftCell(tag, heightChange, h);
  if (GlobalGameData::IsSoundOn()) columnTapSource->Play();
  StartRoutine(Breath(frame, number));
}

void HeightContorller::DecreaseHeight(const std::string& tag, float heightChange) {
  const std::int32_t h = --columnHeights[tag];
  ShiftCell(tag, heightChange, h);
  if (BoardRules::ReachedGround(h)) LoseByColumn(tag);
}

void HeightContorller::LoseByColumn(const std::string& tag) {
  // One move loses once: a column at the other limit in the same move adds nothing.
  if (LevelEnded()) return;
  levelEnd_ = LevelEnd::Lost;
  ButtonUnsubscribe();
  StartRoutine(HandleGameLost(tag));
}

void HeightContorller::CheckForWin() {
  using BoardRules::FromCells;
  if (LevelEnded() || !BoardRules::IsWon(FromCells(columnHeights), FromCells(targetHeights))) return;
  levelEnd_ = LevelEnd::Won;
  ButtonUnsubscribe();
  HandleGameWon();
}

void HeightContorller::HandleGameWon() {
  const auto& moves = engine::ComponentOn<MoveCounterHandler>("MainController");
  const std::int32_t starsEarnedAlready = ProgressStore::RecordWin(moves.TotalMoves(), moves.RemainingStars());
  if (OnGameCompleted.HasSubscribers()) OnGameCompleted.Invoke();
  engine::ComponentOn<engine::Text>("CountDownText").color = engine::Color::Clear();
  engine::ComponentOn<engine::Image>("CountDownHighlight").color = engine::Color::Clear();
  engine::ComponentOn<engine::Image>("CountDownHighlight2").color = engine::Color::Clear();
  auto& introOutro = engine::ComponentOn<IntroOutro>(IOUTRO_S);
  StartRoutine(introOutro.Outro(&extendedGoList, &topNumbers, &topFrames, &topNumberShadows, starsEarnedAlready));
}
