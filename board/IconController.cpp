// Puzzle-scene icons and camera views.
#include "board/IconController.h"

#include <stdexcept>
#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneIndex.h"
#include "data/SceneNames.h"
#include "menus/SceneChanger.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "puzzle/HeightContorller.h"

namespace {


}  // namespace

// Attaches no handlers; it only makes these four buttons respond to input.
void IconController::SubscribeToIconClicks() {
  for (const char* name :
       {SceneNames::MenuButton, SceneNames::CameraButton, SceneNames::UndoButton, SceneNames::RestartButton})
    engine::ComponentOn<engine::Button>(name).interactable = true;
}

void IconController::OnMenuIconClicked() {
  // Pages count from 1, and taking 1 off the level first keeps a page's last level on its own
  // page. With 9 levels to a page, level 9 gives 8 / 9 + 1 = 1 and level 10 gives 9 / 9 + 1 = 2.
  GlobalGameData::Page = std::uint8_t((GlobalGameData::Level - 1) / Constants::LEVELS_PER_PAGE + 1);
  engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevelAudioOverride(SceneIndex::LEVEL_SELECTION);
}

// Fades to the puzzle scene without touching the chosen level.
void IconController::OnRestartIconClicked() {
  engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevelAudioOverride(SceneIndex::PUZZLE);
}

void IconController::OnIconCameraClicked() {
  if (GlobalGameData::IsSoundOn()) commonAudioSource->Play();
  // A tap during a camera move only clicks.
  if (toTopView->isPlaying() || toSideView->isPlaying()) return;
  if (isTopView)
    toSideView->Play();
  else
    toTopView->Play();
  // Flips as the move starts, not when it ends. The early return above keeps a second tap from
  // flipping it midway.
  isTopView = !isTopView;
}

// Both failures throw before ChooseLevel, so the chosen level stays as it was and no fade begins.
// That includes a call from the last level in the catalogue.
void IconController::OnNextLevelClicked() {
  const bool freestyle = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE;
  const auto& catalogue = freestyle ? GlobalGameData::FreestyleLevelList : GlobalGameData::NormalLevelList;
  if (!catalogue) throw std::logic_error("the level catalogue is not loaded");
  const auto next = std::uint8_t(GlobalGameData::Level + 1);
  const LevelSceneControllerRecords::Level* found = nullptr;
  // Matches on levelNumber rather than position, so the list need not be sorted; the first match
  // wins.
  for (const auto& level : catalogue->levels) {
    if (level.levelNumber == next) {
      found = &level;
      break;
    }
  }
  if (!found) throw std::runtime_error("no level numbered " + std::to_string(int(next)) + " in the catalogue");
  GlobalGameData::ChooseLevel(*found);
  engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevelAudioOverride(SceneIndex::PUZZLE);
}

// The keys share the icons' handlers, and the checks are independent: both pressed in one frame
// run both.
void IconController::Update() {
  if (engine::Input::GetEscapeDown()) OnMenuIconClicked();
  if (engine::Input::GetUndoDown()) OnUndoIconClicked();
}

// Clicks only when Undo reports success, unlike the camera icon, which clicks on every tap.
void IconController::OnUndoIconClicked() {
  if (!engine::ComponentOn<HeightContorller>(SceneNames::MainController).Undo()) return;
  if (GlobalGameData::IsSoundOn()) commonAudioSource->Play();
}
