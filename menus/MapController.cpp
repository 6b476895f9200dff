// The target map panel.
#include "menus/MapController.h"

#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/UI.h"

namespace {

// Fills the map panel with the level's target numbers and folds it to a labelled button and back.
// Start looks up the number texts and the two resized objects that the other methods loop over, so
// it has to run before a click or CompleteNonPreferredGameMode can have an effect on them.
// GlobalGameData::MapNumbers decides whether the level has targets, and isClosed carries the fold
// from one click to the next.
bool HasTargetMap() { return GlobalGameData::MapNumbers && !GlobalGameData::MapNumbers->empty(); }

const engine::Vec3 UNFOLDED_SCALE{1, 1, 0};
const engine::Vec3 FOLDED_SCALE{0.63f, 0.49f, 0};
const std::string HIDDEN_TARGET = "0";
constexpr engine::Color TRANSPARENT_BLACK{0, 0, 0, 0};

}  // namespace

void MapController::Start() {
  mapNumbers = engine::FindWithTag(SceneNames::Map);
  mapButton = {&engine::Named(SceneNames::MapHighlight), &engine::Named(SceneNames::MapFrame)};
  InitializePreferredGameMode();
}

void MapController::InitializePreferredGameMode() {
  if (!HasTargetMap()) {
    // Without targets the panel starts folded, so the first click takes the unfolding branch.
    isClosed = true;
    SetButton(FOLDED_SCALE, Texts::Get(TextId::MapLabel), TRANSPARENT_BLACK);
    return;
  }
  const auto& targets = *GlobalGameData::MapNumbers;
  // The position in COLUMN_ORDER is also the index into the targets, and a text belongs to a
  // column when its object's name contains that column's string.
  for (std::size_t i = 0; i < Constants::COLUMN_ORDER.size(); ++i) {
    for (engine::GameObject* number : mapNumbers)
      if (number->name.find(Constants::COLUMN_ORDER[i]) != std::string::npos)
        engine::ComponentOf<engine::Text>(*number).text = std::to_string(int(targets.at(i)));
  }
  SetButton(UNFOLDED_SCALE, "", TRANSPARENT_BLACK);
}

void MapController::OnMapClicked() {
  if (GlobalGameData::IsSoundOn()) mapSoundEffect->Play();
  // isClosed still holds the state before the click, so true means unfold; it flips after both
  // branches.
  if (isClosed) {
    ShowNumbers(true);
    SetButton(UNFOLDED_SCALE, "", Constants::HIGHLIGHT_MAP);
  } else {
    ShowNumbers(false);
    SetButton(FOLDED_SCALE, Texts::Get(TextId::MapLabel), Constants::COMMON_COLOR_HIGHLIGHT);
  }
  isClosed = !isClosed;
}

void MapController::CompleteNonPreferredGameMode() {
  if (HasTargetMap()) return;
  for (engine::GameObject* number : mapNumbers) {
    auto& text = engine::ComponentOf<engine::Text>(*number);
    text.SetEnabled(false);
    // Unfolding enables these texts again, and they then read "0".
    text.text = HIDDEN_TARGET;
  }
}

void MapController::SetButton(engine::Vec3 scale, const std::string& label, engine::Color color) {
  for (engine::GameObject* obj : mapButton) obj->transform.localScale = scale;
  engine::ComponentOn<engine::Text>(SceneNames::MapText).text = label;
  engine::ComponentOn<engine::Image>(SceneNames::MapHighlight).color = color;
}

void MapController::ShowNumbers(bool shown) {
  for (engine::GameObject* number : mapNumbers) engine::ComponentOf<engine::Text>(*number).SetEnabled(shown);
}
