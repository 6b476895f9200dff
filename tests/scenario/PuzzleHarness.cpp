// A headless engine with the game's scenes, a private data folder and finger-like input.
#include "PuzzleHarness.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>


#include "data/Constants.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "platform/Camera.h"
#include "platform/Lookup.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/BoardRules.h"
#include "puzzle/TopEventHandler.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "scenes/Scenes.h"
#include "support/SceneFixture.h"

// Drives the real puzzle scene from test code: it builds an engine over global game state, feeds
// it pointer input frame by frame, and reads results back from named scene objects. Play has to
// come before taps, clicks and board queries, since it loads the scene they look things up in.
// Game data is process-wide and reset at both ends of a harness's life, so two harnesses must not
// overlap. Solve stands apart from the scene and searches on plain board values.
PuzzleHarness::PuzzleHarness(engine::Vec2 screen) {
  GlobalGameData::ResetForTests();
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  engine::Storage::SetDataFolder(dataFolder_.str());
  // At the default size of 0 by 0 the backend stays null, and the engine is built with that null
  // pointer.
  if (screen.x > 0 && screen.y > 0) backend_ = std::make_unique<engine::HeadlessBackend>(screen);
  engine_ = std::make_unique<engine::Engine>(backend_.get());
  engine_->useInjectedInput = true;
  engine_->Seed(7);
  RegisterScenes(*engine_);
}

PuzzleHarness::~PuzzleHarness() {
  // The engine goes first, while the global data its scenes use is still in place; left to member
  // destruction, it would outlive the reset below.
  engine_.reset();
  GlobalGameData::ResetForTests();
}

PuzzleHarness::Level PuzzleHarness::Made(std::vector<std::int32_t> columns) {
  return Made(2, std::move(columns), {0, 0, 0, 0, 0, 0});
}

PuzzleHarness::Level PuzzleHarness::Shipped(Mode mode, int number) {
  const auto levels = LevelCatalogue::LoadResource(mode == Mode::NORMAL ? LevelCatalogue::kNormalResource
                                                                        : LevelCatalogue::kFreestyleResource);
  for (const Level& l : levels.levels)
    if (l.levelNumber == number) return l;
  throw std::runtime_error("no shipped level " + std::to_string(number));
}

void PuzzleHarness::Play(Mode mode, const Level& level) {
  // The paths must point into the private folder before the loads below read progress and status.
  ProgressStore::SetPaths(dataFolder_.str());
  LevelCatalogue::LoadLevels();
  ProgressStore::LoadPlayerData();
  ProgressStore::LoadPlayerStatus();
  GlobalGameData::Page = 1;
  GlobalGameData::GameType = mode;
  const auto& list = mode == Mode::NORMAL ? GlobalGameData::NormalLevelList : GlobalGameData::FreestyleLevelList;
  GlobalGameData::ActualLevelCount = std::int16_t(list->levels.size());
  GlobalGameData::BackgroundName = mode == Mode::NORMAL ? "101_lic" : "201_lic";
  // The level is handed over by value of its content, not looked up in the list, so a made level
  // works although the count above comes from the shipped catalogue.
  GlobalGameData::ChooseLevel(level);
  engine_->LoadScene(2);
}

bool PuzzleHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
  return RunFramesUntil(*engine_, done, maxFrames);
}

// Takes two frames, one for the press and one for the release, so every Tap or Click also moves
// the game on by two frames.
void PuzzleHarness::PressRelease(engine::Vec2 screen) {
  engine::InputState& in = engine_->injectedInput();
  in.pointer = screen;
  in.buttonDown = in.buttonHeld = true;
  engine_->Frame();
  in.buttonHeld = false;
  in.buttonUp = true;
  engine_->Frame();
}

void PuzzleHarness::Tap(const std::string& tag) {
  engine::GameObject* top = engine::Find(Constants::TOP_FRAME_S + tag);
  if (!top) throw std::runtime_error("no top " + tag);
  // The position is projected at the moment of the tap, so the current column height and camera
  // view are taken into account.
  PressRelease(engine::Camera::Main()->WorldToScreenPoint(top->transform.position(), engine_->ScreenSize()));
}

PuzzleHarness::Level PuzzleHarness::Made(std::uint8_t number, std::vector<std::int32_t> columns,
                                         std::vector<std::int32_t> sequence) {
  Level l;
  l.levelNumber = number;
  l.columns = std::move(columns);
  l.loseStarAt = {10, 20, 30};
  l.sequence = std::move(sequence);
  return l;
}

void PuzzleHarness::Click(const std::string& name) {
  engine::GameObject* obj = engine::Find(name);
  if (!obj) throw std::runtime_error("no button " + name);
  engine::Vec2 c[4];
  obj->GetComponent<engine::RectTransform>()->WorldCorners(c);
  // The mean of the four corners is the centre wherever the pivot lies: corners (0,0), (0,40),
  // (100,40) and (100,0) give (50,20).
  PressRelease(engine::CanvasToScreen(*engine::CanvasOf(*obj), (c[0] + c[1] + c[2] + c[3]) * 0.25f,
                                      engine_->ScreenSize()));
}

HeightContorller& PuzzleHarness::board() const { return engine::ComponentOn<HeightContorller>("MainController"); }
MoveCounterHandler& PuzzleHarness::moves() const { return engine::ComponentOn<MoveCounterHandler>("MainController"); }
SkipCounterHandler& PuzzleHarness::skips() const { return engine::ComponentOn<SkipCounterHandler>("MainController"); }
IntroOutro& PuzzleHarness::introOutro() const { return engine::ComponentOn<IntroOutro>("IntroOutro"); }

std::string PuzzleHarness::TextOf(const std::string& name) const {
  engine::GameObject* obj = engine::Find(name);
  auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
  // A missing object, one without a Text and an empty text all give "", so a test for "" cannot
  // tell them apart.
  return text ? text->text : "";
}

std::vector<std::int32_t> PuzzleHarness::Arrows() const {
  std::vector<std::int32_t> out;
  // Order 4 marks the current arrow, so counting down puts it first, whatever order sequenceMoves
  // is stored in.
  for (int order = 4; order >= 1; --order)
    for (const SequenceMove& m : board().sequenceMoves)
      if (m.Order == order) out.push_back(m.Angle);
  return out;
}

bool PuzzleHarness::TopsOpen() const {
  engine::GameObject* top = engine::Find(Constants::TOP_FRAME_S + "1:1");
  auto* events = top ? top->GetComponent<TopEventHandler>() : nullptr;
  // Both events must have subscribers, as a tap needs its press and its release; before the scene
  // has its tops this is simply false.
  return events && events->OnButtonDownOnTop.HasSubscribers() && events->OnButtonUpOnTop.HasSubscribers();
}

namespace {
// Depth-first search for taps that bring every height onto its target, one tap per angle,
// by the game's own rules (a move that loses is no way on).
bool Search(const BoardRules::Board& heights, const BoardRules::Board& targets, const std::vector<std::int32_t>& angles,
            std::size_t at, std::size_t left, std::vector<std::string>& taps) {
  int distance = 0;
  for (std::size_t i = 0; i < BoardRules::CELLS; ++i) distance += std::abs(heights[i] - targets[i]);
  // Tested before the limits below, so a board already on target succeeds with no taps left and
  // adds none.
  if (distance == 0) return true;
  // A tap lowers one column and raises another by one, closing the distance by 2 at most. With
  // distance 6 and 2 taps left, 6 > 4 ends the branch at once.
  if (left == 0 || at >= angles.size() || distance > int(2 * left)) return false;
  for (int cell = 0; cell < int(BoardRules::CELLS); ++cell) {
    // Each cell starts from its own copy, because ApplyMove changes the board it is given and the
    // next cell needs the heights as they were.
    BoardRules::Board next = heights;
    const BoardRules::MoveResult move = BoardRules::ApplyMove(next, cell, angles[at], targets);
    if (move.loss != BoardRules::Loss::None) continue;
    taps.push_back(BoardRules::CellTag(cell));
    // On success the tag stays in place, so taps ends up holding the whole path from first to
    // last; on failure it is popped before the next cell is tried.
    if (move.won || Search(next, targets, angles, at + 1, left - 1, taps)) return true;
    taps.pop_back();
  }
  return false;
}
}  // namespace

std::vector<std::string> PuzzleHarness::Solve(const CellMap<std::int32_t>& heights, const CellMap<std::int32_t>& targets,
                                              const std::vector<std::int32_t>& angles) {
  // Allowing one more tap each round makes the first solution found a shortest one: a win in two
  // taps fails at depths 0 and 1 and is returned at 2. An empty result means the heights already
  // match; running out of angles throws.
  for (std::size_t depth = 0; depth <= angles.size(); ++depth) {
    std::vector<std::string> taps;
    if (Search(BoardRules::FromCells(heights), BoardRules::FromCells(targets), angles, 0, depth, taps)) return taps;
  }
  throw std::runtime_error("no solution within the known arrows");
}

std::vector<std::int32_t> PuzzleHarness::KnownAngles() const {
  std::vector<std::int32_t> out = Arrows();
  for (std::int32_t a : board().State().Arrows().Queue()) out.push_back(a);
  return out;
}
