// The game's state as one JSON object, for scripted runs and bug reports.
#include "app/StateDump.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/SettingsStore.h"
#include "menus/LevelSceneController.h"
#include "menus/MenuSceneController.h"
#include "platform/UI.h"
#include "menus/BriefNotice.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/HintController.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"

namespace {

using nlohmann::ordered_json;

// Builds the dump from the live objects on every call. StateDump::Dump writes the fields common to
// all scenes and lets one of AddMenu, AddLevelSelection or AddPuzzle add its own, chosen by the
// scene index. Those look their controllers up by object name and return early when one is not
// there, so a reader must expect keys to be absent. A smaller part that is missing mostly gives
// null instead. ordered_json keeps insertion order, so the order of the assignments is the order
// of the output.
ordered_json Cells(const CellMap<std::int32_t>& map) {
  ordered_json j = ordered_json::object();
  for (const auto& [tag, value] : map) j[tag] = value;
  return j;
}

// A list that was not loaded gives null, a loaded one without entries gives []. Each entry becomes
// a pair such as [3, 12] for 3 stars in 12 moves; as its first element is a number, the braces
// make an array and not an object.
ordered_json Progress(const std::shared_ptr<GlobalGameData::PlayerDataList>& list) {
  if (!list) return nullptr;
  ordered_json j = ordered_json::array();
  for (const auto& entry : list->playerData) j.push_back({int(entry.stars), entry.moves});
  return j;
}

void AddPuzzle(engine::Engine& engine, ordered_json& j) {
  engine::GameObject* main = engine.Find(SceneNames::MainController);
  auto* board = main ? main->GetComponent<HeightContorller>() : nullptr;
  // Before the board has started none of the puzzle keys are written, so a missing "heights" means
  // not ready rather than empty.
  if (!board || !board->Started()) return;
  const BoardRules::PuzzleState& state = board->State();
  j["heights"] = Cells(board->columnHeights());
  j["targets"] = Cells(board->targetHeights());
  auto* moves = main->GetComponent<MoveCounterHandler>();
  auto* skips = main->GetComponent<SkipCounterHandler>();
  // Both branches are wrapped in ordered_json because the conditional operator needs one common
  // type for a number and null.
  j["moves"] = moves ? ordered_json(moves->TotalMoves()) : ordered_json(nullptr);
  j["stars"] = moves ? ordered_json(int(moves->RemainingStars())) : ordered_json(nullptr);
  // The number comes from the puzzle state; the component only decides between a number and null.
  j["skips"] = skips ? ordered_json(state.Skips()) : ordered_json(nullptr);
  ordered_json arrows = ordered_json::array();
  for (std::int32_t angle : state.Arrows().Row()) arrows.push_back(angle);
  j["arrows"] = arrows;
  engine::GameObject* detail = engine.Find(SceneNames::GameLostDetail);
  auto* lostText = detail ? detail->GetComponent<engine::Text>() : nullptr;
  j["lost"] = lostText ? ordered_json(lostText->text) : ordered_json(nullptr);
  j["won"] = state.Won();
  j["undoDepth"] = state.UndoDepth();
  // The step the hint's finger shows: {"tap": TAG}, "skip", or null.
  engine::GameObject* hintObject = engine.Find(SceneNames::HintController);
  const auto* hint = hintObject ? hintObject->GetComponent<HintController>() : nullptr;
  const BoardRules::HintStep none;
  // none is a named object so that the reference has something to bind to when the scene has no
  // hint controller.
  const BoardRules::HintStep& step = hint ? hint->Shown() : none;
  if (step.kind == BoardRules::HintStep::Kind::Tap)
    j["hint"] = {{"tap", BoardRules::CellTag(step.cell)}};
  else if (step.kind == BoardRules::HintStep::Kind::Skip)
    j["hint"] = "skip";
  else
    j["hint"] = nullptr;
  // The next-level button of a won level: how strongly it is drawn (of its final opacity) and
  // whether it takes a click now.
  if (engine::GameObject* next = engine.Find(SceneNames::NextLevelButton)) {
    const auto* image = next->GetComponent<engine::Image>();
    const auto* button = next->GetComponent<engine::Button>();
    // Without both components the key is left out. The alpha is divided by 185/255, so the final
    // opacity reads 1; an alpha of 0.3 gives 0.4135, rounded to 0.414.
    if (image && button)
      j["nextLevel"] = {{"shown", std::round(image->color.a / (185.0 / 255) * 1000) / 1000},
                        {"usable", button->TakesClicks()}};
  }
}

void AddMenu(engine::Engine& engine, ordered_json& j) {
  engine::GameObject* obj = engine.Find(SceneNames::MenuSceneController);
  auto* menu = obj ? obj->GetComponent<MenuSceneController>() : nullptr;
  if (!menu) return;
  j["starCount"] = menu->starCount;
  j["freestyleOpen"] = menu->starCount >= MenuSceneController::FREESTYLE_LIMIT;
}

void AddLevelSelection(engine::Engine& engine, ordered_json& j) {
  // Written before the lookup, so the page is reported even when the controller is not found.
  j["page"] = GlobalGameData::Page;
  engine::GameObject* obj = engine.Find(SceneNames::LevelSceneController);
  auto* levels = obj ? obj->GetComponent<LevelSceneController>() : nullptr;
  if (!levels) return;
  j["maxPage"] = levels->maxPageNumber;
  j["levelsOpen"] = levels->levelNumberAccessible;
  j["pageChanging"] = levels->isButtonUpdating;
  // What each button of the page shows: its number, its best moves, whether it can be
  // chosen, and how many of its stars are lit.
  ordered_json buttons = ordered_json::array();
  for (engine::Button* button : levels->levelButtons) {
    // Empty slots are skipped, so an index in "buttons" can differ from the one in levelButtons;
    // the name identifies the button.
    if (!button) continue;
    const engine::GameObject& buttonObject = button->gameObject();
    // A missing child or text component gives null, which keeps it apart from a text that is there
    // but empty.
    const auto text = [&](const std::string& part) {
      const engine::GameObject* child = buttonObject.FindChild(part);
      const auto* t = child ? child->GetComponent<engine::Text>() : nullptr;
      return t ? ordered_json(t->text) : ordered_json(nullptr);
    };
    int lit = 0;
    for (const std::string* star : LevelSceneController::STAR_NAMES) {
      const engine::GameObject* child = buttonObject.FindChild(*star);
      const auto* image = child ? child->GetComponent<engine::Image>() : nullptr;
      // A star counts only when its colour equals YELLOW_STAR; one tinted in between is not lit.
      if (image && image->color == Constants::YELLOW_STAR) ++lit;
    }
    buttons.push_back({{"name", buttonObject.name},
                       {"number", text(LevelSceneController::NUMBER)},
                       {"moves", text(LevelSceneController::MOVES)},
                       {"playable", button->interactable && button->onClick.HasSubscribers()},
                       {"stars", lit}});
  }
  j["buttons"] = buttons;
}

}  // namespace

ordered_json StateDump::Dump(engine::Engine& engine) {
  ordered_json j;
  j["scene"] = engine.HasScene() ? ordered_json(engine.scene().index()) : ordered_json(nullptr);
  j["frame"] = engine.frameCount();
  // Game time sums 1/30 s frames; rounded to microseconds so 4 s reads 4, not 3.9999999999999956.
  j["time"] = std::round(engine.time() * 1e6) / 1e6;
  j["level"] = GlobalGameData::Level;
  j["mode"] = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE ? "freestyle" : "normal";
  j["language"] = Texts::Code(Texts::Current());
  j["music"] = GlobalGameData::IsMusicOn();
  j["vibration"] = SettingsStore::Current().vibration;
  // -1 matches none of the three scene branches, so a dump without a scene still has the common
  // keys.
  const int scene = engine.HasScene() ? engine.scene().index() : -1;
  if (scene == 0) AddMenu(engine, j);
  if (scene == 1) AddLevelSelection(engine, j);
  if (scene == 2) AddPuzzle(engine, j);
  // What a control said it cannot do, while its notice shows.
  if (const std::string notice = BriefNotice::Shown(); !notice.empty()) j["notice"] = notice;
  // Each inner pair starts with a string, so the outer braces make an object with two keys.
  j["progress"] = {{"normal", Progress(GlobalGameData::NormalPlayerDataList)},
                   {"freestyle", Progress(GlobalGameData::FreestylePlayerDataList)}};
  if (const auto& s = GlobalGameData::PlayerStatus)
    j["status"] = {{"gamePlayed", int(s->gamePlayed)}, {"isSoundOn", s->isSoundOn}, {"skips", s->skips}};
  else
    j["status"] = nullptr;
  return j;
}
