// The hint: asked for, searched in slices of frames, paid for and pointed at.
#include "puzzle/HintController.h"

#include <algorithm>

#include "common/Utils.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "menus/BriefNotice.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Lookup.h"
#include "puzzle/BoardRules.h"
#include "puzzle/HeightContorller.h"

namespace {

// The colour in which the tutorials show their finger.
constexpr engine::Color kFingerColor = engine::Color::Bytes(210, 190, 150, 235);
constexpr float kFingerShown = 0.9f;  // the fade-in ends here, as the tutorials' does
// From the world finger's root to its tip: the sprite's offset in the template and the tip's
// place in the sprite. The tip rests a little in front of the top it points at, towards the
// top's lower right corner, so that the hand leaves the top's number in view.
const engine::Vec3 kTipFromRoot{2.052f, 2.198f, -3.0f};
const engine::Vec3 kTipOnTop{0.45f, -0.5f, -0.4f};

HeightContorller& Board() { return engine::ComponentOn<HeightContorller>(SceneNames::MainController); }

bool Freestyle() { return GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE; }

}  // namespace

bool HintController::Open() const {
  const HeightContorller& board = Board();
  return board.Started() && !board.LevelEnded() &&
         BoardRules::TutorialOf(Freestyle(), GlobalGameData::Level) == BoardRules::Tutorial::None &&
         BoardRules::SkipsOpen(Freestyle(), GlobalGameData::Level) &&
         engine::ComponentOf<engine::Button>(skipButtonImage->gameObject()).interactable;
}

void HintController::OnHintClicked() {
  if (!Open() || search_ || shown_.kind != BoardRules::HintStep::Kind::None) return;
  const BoardRules::PuzzleState& state = Board().State();
  if (state.Skips() <= 0) {
    shake_.Stop();
    shake_ = StartRoutine(Shake());
    BriefNotice::Say(Texts::Get(TextId::HintNoSkips));
    return;
  }
  // The line is searched with the skips left once the hint is paid for.
  search_ = std::make_unique<BoardRules::HintSearch>(state, state.Skips() - 1);
  askedAt_ = state.Changes();
  Search();
}

void HintController::Search() {
  if (search_->Run(std::min(NODES_PER_FRAME, mostNodes - search_->Nodes()))) {
    const BoardRules::HintStep step = search_->Result();
    search_.reset();
    if (step.kind == BoardRules::HintStep::Kind::None) {
      BriefNotice::Say(Texts::Get(TextId::HintNoWin));
    } else if (Board().SpendSkipOnHint()) {
      Show(step);
    }
  } else if (search_->Nodes() >= mostNodes) {
    search_.reset();
    BriefNotice::Say(Texts::Get(TextId::HintNotFound));
  }
}

void HintController::Show(const BoardRules::HintStep& step) {
  shown_ = step;
  if (step.kind == BoardRules::HintStep::Kind::Skip) {
    canvasFinger->gameObject().SetActive(true);
    canvasFinger->color = {kFingerColor.r, kFingerColor.g, kFingerColor.b, 0};
    fadingImage_ = canvasFinger;
    return;
  }
  const std::string& tag = BoardRules::CellTag(step.cell);
  const engine::Vec3 top = engine::Named(Constants::TOP_FRAME_S + tag).transform.position();
  engine::GameObject& copy = worldFinger(gameObject().scene());
  copy.name = SceneNames::HintFinger;
  copy.transform.localPosition = top + kTipOnTop - kTipFromRoot;
  fingerCopy_ = &copy;
  fadingSprite_ = &engine::ComponentOf<engine::SpriteRenderer>(*copy.FindChild(SceneNames::FingerImg));
}

void HintController::Hide() {
  shown_ = {};
  if (fingerCopy_) engine::Engine::Current().RequestDestroy(*fingerCopy_);
  fingerCopy_ = nullptr;
  fadingSprite_ = nullptr;
  fadingImage_ = nullptr;
  canvasFinger->color = engine::Color::Clear();
  canvasFinger->gameObject().SetActive(false);
}

void HintController::Update() {
  if (engine::Input::GetHintDown() && button->interactable) OnHintClicked();
  const HeightContorller& board = Board();
  const bool changed = board.Started() && board.State().Changes() != askedAt_;
  if (search_ && (changed || board.LevelEnded()))
    search_.reset();
  else if (search_)
    Search();
  if (shown_.kind != BoardRules::HintStep::Kind::None && (changed || board.LevelEnded())) Hide();

  // The finger fades in as the tutorials' does; the solid finger over it follows.
  if (fadingSprite_ && fadingSprite_->color.a < kFingerShown) {
    Utils::ColorizeSprite(kFingerColor, fadingSprite_, 3);
    if (fadingSprite_->color.a >= kFingerShown) fadingSprite_->color = kFingerColor;
  }
  if (fadingImage_ && fadingImage_->color.a < kFingerShown) {
    Utils::ColorizeMaskableGraphic(kFingerColor, fadingImage_, 3);
    if (fadingImage_->color.a >= kFingerShown) fadingImage_->color = kFingerColor;
  }

  // The control comes and goes with the skip button, and takes presses once it shows.
  auto& image = engine::ComponentOf<engine::Image>(button->gameObject());
  image.color = {1, 1, 1, skipButtonImage->color.a};
  label->color = {1, 1, 1, skipButtonImage->color.a};
  button->interactable = Open() && image.color.a >= 0.7f;
}

engine::Routine HintController::Shake() {
  engine::Transform& t = button->gameObject().transform;
  const engine::Vec3 at = t.localPosition;
  for (float dx : {14.0f, -14.0f, 10.0f, -10.0f, 6.0f, -6.0f, 0.0f}) {
    t.localPosition = at + engine::Vec3(dx, 0, 0);
    co_await engine::NextFrame{};
  }
}
