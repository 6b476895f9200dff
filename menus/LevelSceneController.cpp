// The level selection: page set-up, level buttons, page changes, choosing a level.
#include "menus/LevelSceneController.h"

#include <stdexcept>
#include <vector>

#include "data/Constants.h"
#include "data/LevelCatalogue.h"
#include "data/GlobalGameData.h"
#include "data/SceneIndex.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "menus/SceneChanger.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Lookup.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "common/Utils.h"

// Runs the level selection on one fixed set of buttons. OnEnable picks the lists of the chosen
// game type, works out how far the player may go and builds the buttons for the current page;
// later pages refill the same objects. levelCounter carries the numbering: it holds the last level
// number given out, so filling a page continues from it. A page change slides the buttons out,
// refills them and slides them back while colour routines fade them in. Three flags keep a second
// change from starting before these routines are done.
static_assert(LevelSceneController::BUTTONS_PER_PAGE == LevelCatalogue::kLevelsPerPage,
              "the catalogue checks count pages of the level selection's size");

namespace {

using engine::Color;
using engine::GameObject;
using engine::Graphic;

// PageChange relies on this number for its distances too: its factor of 30 is twice these 15
// steps, so the two have to change together.
constexpr int COLOUR_STEPS = 15;  // steps of the page slide and of the button colour routines
constexpr Color BUTTON_RAMP_COLOR = Color::Bytes(255, 255, 255, 170);
constexpr Color MORE_LEVELS_BACK = Color::Bytes(60, 50, 0, 225);

// A part of a level button, by name anywhere below the button.
template <class T>
T& Part(const GameObject& button, const std::string& name) {
  GameObject* part = button.FindChild(name);
  if (!part) throw std::runtime_error("level button \"" + button.name + "\" has no part \"" + name + "\"");
  return engine::ComponentOf<T>(*part);
}

// The parts of a level button that its colour routines change.
struct ButtonParts {
  // The pointers are borrowed from the button's components and are good only as long as the button
  // exists.
  Graphic* self;
  Graphic* moves;
  Graphic* number;
  Graphic* level;
  Graphic* frame;
  Graphic* movesIcon;
  std::array<Graphic*, 3> stars;
};

// Looks all the parts up before a colour changes, so a button that lacks one throws at once
// instead of ending half coloured.
ButtonParts PartsOf(GameObject& button) {
  using LSC = LevelSceneController;
  ButtonParts parts{&engine::ComponentOf<engine::Image>(button),
                    &Part<engine::Text>(button, LSC::MOVES),
                    &Part<engine::Text>(button, LSC::NUMBER),
                    &Part<engine::Text>(button, LSC::LEVEL),
                    &Part<engine::Image>(button, LSC::FRAME),
                    &Part<engine::Image>(button, LSC::MOVES_ICON_S),
                    {}};
  for (std::size_t k = 0; k < 3; ++k) parts.stars[k] = &Part<engine::Image>(button, *LSC::STAR_NAMES[k]);
  return parts;
}

// A page arrow: a child of "Icons", found also while it is hidden.
GameObject& Arrow(const std::string& name) {
  GameObject* arrow = engine::Named(SceneNames::Icons).FindChild(name);
  if (!arrow) throw std::runtime_error("\"Icons\" has no child \"" + name + "\"");
  return *arrow;
}

}  // namespace

// The order matters: the arrow checks compare the page with maxPageNumber, and BuildButtons needs
// both levelNumberAccessible and levelCounter.
void LevelSceneController::OnEnable() {
  const bool freestyle = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE;
  actualPlayerDataList = freestyle ? GlobalGameData::FreestylePlayerDataList : GlobalGameData::NormalPlayerDataList;
  actualLevelList = freestyle ? GlobalGameData::FreestyleLevelList : GlobalGameData::NormalLevelList;
  if (!actualPlayerDataList || !actualLevelList || !GlobalGameData::BackgroundName)
    throw std::logic_error("the level selection needs the data that the main menu loads");

  auto& background = engine::ComponentOn<engine::SpriteRenderer>(SceneNames::Texture);
  for (const engine::SpritePtr& sprite : engine::Resources::LoadAllSprites("Textures/" + *GlobalGameData::BackgroundName)) {
    // The resource may hold several sprites, of which just the one with this name is wanted.
    if (sprite->name != "Background") continue;  // the texture file
    background.sprite = sprite;
    background.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    background.size = {18, 28};
  }

  const std::size_t levelCount = actualLevelList->levels.size();
  // The division drops a remainder, so the number of levels has to be a multiple of
  // BUTTONS_PER_PAGE for the last ones to have a page.
  maxPageNumber = std::uint8_t(levelCount / BUTTONS_PER_PAGE);
  NextArrowCheck();
  PreviousArrowCheck();
  levelNumberAccessible = std::int16_t(levelCount);
  for (const PlayerData& entry : actualPlayerDataList->playerData) {
    // The first entry marked MINUS closes itself and what follows: if that is level 8, levels up
    // to 7 are open. Without such an entry the whole list stays open.
    if (entry.stars == Stars::MINUS) {
      levelNumberAccessible = std::int16_t(entry.levelNumber - 1);
      break;
    }
  }
  // The number before the page's first level: 0 on page 1, BUTTONS_PER_PAGE on page 2.
  levelCounter = std::int16_t(GlobalGameData::Page * BUTTONS_PER_PAGE - BUTTONS_PER_PAGE);
  BuildButtons();
}

void LevelSceneController::Start() { StartRoutine(DelayedMusic()); }

void LevelSceneController::Update() {
  if (engine::Input::GetEscapeDown())
    engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevel(SceneIndex::MAIN_MENU);
}

void LevelSceneController::OnLeftArrowClicked() {
  if (GlobalGameData::Page < 2 || isButtonUpdating) return;
  if (GlobalGameData::IsSoundOn()) whoosh->Play();
  // The colour routines of the last refill must have ended, or they would go on colouring buttons
  // that this change fades out. The positive offset moves the buttons right and stands for one
  // page back.
  if (isEnabledButtonUpdateCompleted && isDisabledButtonUpdateCompleted) StartRoutine(PageChange(+4));
}

void LevelSceneController::OnRightArrowClicked() {
  if (GlobalGameData::Page >= maxPageNumber || isButtonUpdating) return;
  if (GlobalGameData::IsSoundOn()) whoosh->Play();
  if (isEnabledButtonUpdateCompleted && isDisabledButtonUpdateCompleted) StartRoutine(PageChange(-4));
}

void LevelSceneController::SetAndStartSelectedLevel() {
  // Without a selected object there is no button to read, so the call does nothing.
  GameObject* selected = engine::EventSystem::currentSelectedGameObject();
  if (!selected) return;
  // The button is found again by its name, which is why CopyButton gives each one a name of its
  // own from row and column.
  const std::string& text = Part<engine::Text>(engine::Named(selected->name), NUMBER).text;
  int number = -1;
  // std::stoi throws on text without a number; leaving -1 in place lets the range check below
  // report that case as well.
  try {
    number = std::stoi(text);
  } catch (const std::exception&) {
  }
  if (number < 0 || number > 255) throw std::runtime_error("level button shows no level number: \"" + text + "\"");
  for (const Level& level : actualLevelList->levels) {
    if (level.levelNumber == number) {
      // The choice is stored before the fade begins, so it is already set when the puzzle scene
      // starts.
      GlobalGameData::ChooseLevel(level);
      engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevel(SceneIndex::PUZZLE);
      return;
    }
  }
  throw std::runtime_error("the catalogue has no level " + std::to_string(number));
}

void LevelSceneController::NextArrowCheck() {
  // Handles just the last page; making the arrow visible again and emptying the text is left to
  // PageChange.
  if (maxPageNumber != GlobalGameData::Page) return;
  Arrow(SceneNames::NextButton).SetActive(false);
  engine::ComponentOn<engine::Text>(SceneNames::MoreLevelsText).text = Texts::Get(TextId::MoreLevels);
  engine::ComponentOn<engine::Image>(SceneNames::MoreLevelsBack).color = MORE_LEVELS_BACK;
}

void LevelSceneController::PreviousArrowCheck() {
  if (GlobalGameData::Page == 1) Arrow(SceneNames::PreviousButton).SetActive(false);
}

void LevelSceneController::BuildButtons() {
  buttonCounter = 0;
  bool locked = false;  // once a position is locked, every later one is too
  for (int r = 0; r < Constants::LINES; ++r) {
    for (int c = 0; c < Constants::ROWS; ++c) {
      const int n = levelCounter + 1;
      locked = locked || n > levelNumberAccessible;
      GameObject& button = CopyButton(r, c);
      if (locked) {
        // With no listener, a tap on a locked level starts nothing.
        engine::ComponentOf<engine::Button>(button).onClick.Clear();
        Part<engine::Text>(button, NUMBER).text = std::to_string(n);
        Part<engine::Text>(button, MOVES).text = "";
        for (const std::string* star : STAR_NAMES) Part<engine::Image>(button, *star).sprite = GreyStar;
        SetFinalLockedColours(button);
      } else {
        engine::ComponentOf<engine::Button>(button).AddListener(
            engine::Delegate<>::Of(this, &LevelSceneController::SetAndStartSelectedLevel));
        ColourEarnedStars(button, n);
        Part<engine::Text>(button, NUMBER).text = std::to_string(n);
        SetMoves(button, n);
      }
      // After the loop this is the last number on the page, the position from which PageChange
      // counts on.
      levelCounter = std::int16_t(n);
    }
  }
}

GameObject& LevelSceneController::CopyButton(int row, int column) {
  GameObject& button = LevelButton(engine::Named(SceneNames::LineFit + std::to_string(row + 1)));
  button.name = "Button" + std::to_string(row) + ":" + std::to_string(column);
  // Stored in reading order, row by row, which RefillButtons follows when it numbers them again.
  // The bounds check throws if the grid has more places than the array.
  levelButtons.at(buttonCounter++) = &engine::ComponentOf<engine::Button>(button);
  button.transform.localScale = {1, 1, 1};
  button.transform.localPosition = {float(Constants::POS_X[std::size_t(column)]), float(Constants::POS_Y), 0};
  return button;
}

void LevelSceneController::RefillButtons() {
  // Worked out anew for each page, so going back from a locked page opens the earlier levels
  // again.
  bool locked = false;
  for (engine::Button* slot : levelButtons) {
    const int n = levelCounter + 1;
    locked = locked || n > levelNumberAccessible;
    GameObject& button = slot->gameObject();
    // The buttons are reused: without this a playable one would gain a second listener, and a
    // newly locked one would keep its old one.
    slot->onClick.Clear();
    Part<engine::Text>(button, NUMBER).text = std::to_string(n);
    if (locked) {
      Part<engine::Text>(button, MOVES).text = "";
      for (const std::string* star : STAR_NAMES) Part<engine::Image>(button, *star).sprite = GreyStar;
      StartRoutine(LockedColours(&button));
    } else {
      slot->AddListener(engine::Delegate<>::Of(this, &LevelSceneController::SetAndStartSelectedLevel));
      SetMoves(button, n);
      for (const std::string* star : STAR_NAMES) {
        auto& image = Part<engine::Image>(button, *star);
        // The star may still be grey from a locked page. It starts clear so that PlayableColours
        // can fade it in.
        image.sprite = YellowStar;
        image.color = Color::Clear();
      }
      StartRoutine(PlayableColours(&button, n));
    }
    levelCounter = std::int16_t(n);
  }
}

void LevelSceneController::SetMoves(GameObject& button, int number) {
  // Zero moves is shown as a dash.
  const std::int16_t moves = EntryOf(number).moves;
  Part<engine::Text>(button, MOVES).text = moves == 0 ? "-" : std::to_string(moves);
}

void LevelSceneController::ColourEarnedStars(GameObject& button, int number) {
  // The enum's number serves as the count, so ONE, TWO and THREE have to be 1, 2 and 3. Other
  // stars keep the colour they have.
  const int stars = int(EntryOf(number).stars);
  for (int k = 0; k < 3 && k < stars; ++k) Part<engine::Image>(button, *STAR_NAMES[k]).color = Constants::YELLOW_STAR;
}

void LevelSceneController::SetFinalLockedColours(GameObject& button) {
  const ButtonParts parts = PartsOf(button);
  parts.number->color = parts.level->color = Constants::COMMON_COLOR_1;
  parts.frame->color = Constants::GREY_FRAME;
  parts.movesIcon->color = Color::Clear();
  for (Graphic* star : parts.stars) star->color = Constants::GREY_STAR;
  isDisabledButtonUpdateCompleted = true;
}

const LevelSceneController::PlayerData& LevelSceneController::EntryOf(int number) const {
  // Level n is entry n - 1, so the list has to be in level order without gaps; a number outside it
  // throws.
  return actualPlayerDataList->playerData.at(std::size_t(number - 1));
}

engine::Routine LevelSceneController::DelayedMusic() {
  // Asked once, before the wait: with music off the routine ends here.
  if (!GlobalGameData::IsMusicOn()) co_return;
  co_await engine::Seconds{0.75};
  LevelMusic->Play();
}

// The sign of the offset decides the direction: negative slides left to the next page, positive
// slides right to the previous one. Both directions share the slide, and the page number changes
// while the buttons are clear.
engine::Routine LevelSceneController::PageChange(int offset) {
  isButtonUpdating = true;
  std::vector<Graphic*> graphics;
  for (engine::Button* button : levelButtons) {
    if (auto* g = button->GetComponent<Graphic>()) graphics.push_back(g);
    for (GameObject* node : button->gameObject().Descendants())
      if (auto* g = node->GetComponent<Graphic>()) graphics.push_back(g);
  }
  const auto moveAll = [this](float dx) {
    for (engine::Button* button : levelButtons) button->transform().Translate({dx, 0, 0});
  };

  for (int i = 0; i < COLOUR_STEPS; ++i) {
    moveAll(float(offset));
    Utils::ColorizeMaskableGraphics(Color::Clear(), graphics, i);
    co_await engine::NextFrame{};
  }
  // Sets the end colour outright, so the result does not depend on where the stepwise ramp stops.
  Utils::SetFinalColor(Color::Clear(), graphics);

  const char* arrowToShow;
  if (offset < 0) {
    ++GlobalGameData::Page;
    NextArrowCheck();
    arrowToShow = SceneNames::PreviousButton;
  } else {
    // The counter stands at the end of the old page, so going back takes two pages off. With P
    // buttons, page 3 ends at 3P; 3P - 2P = P, and page 2 starts at P + 1. Going forward needs no
    // correction.
    levelCounter = std::int16_t(levelCounter - 2 * BUTTONS_PER_PAGE);
    --GlobalGameData::Page;
    PreviousArrowCheck();
    arrowToShow = SceneNames::NextButton;
  }
  // After a move there is a page on the side just left, so the arrow leading back to it is shown
  // even if it was hidden.
  Arrow(arrowToShow).SetActive(true);
  if (maxPageNumber != GlobalGameData::Page) {
    engine::ComponentOn<engine::Text>(SceneNames::MoreLevelsText).text = "";
    engine::ComponentOn<engine::Image>(SceneNames::MoreLevelsBack).color = Color::Clear();
  }
  co_await engine::Seconds{0.15};

  // With offset 4 the buttons have moved 15 x 4 = 60. Shifting by -120 puts them at -60, and 15
  // more steps of 4 bring them back to their starting place.
  moveAll(float(-30 * offset));  // over to the opposite side, then slide back in
  RefillButtons();
  for (int i = 0; i < COLOUR_STEPS; ++i) {
    moveAll(float(offset));
    co_await engine::NextFrame{};
  }
  isButtonUpdating = false;
}

engine::Routine LevelSceneController::PlayableColours(GameObject* button, int number) {
  // One flag serves the page's playable buttons. RefillButtons starts their routines together and
  // they take the same number of steps, so it stands for the group.
  isEnabledButtonUpdateCompleted = false;
  const Stars stars = EntryOf(number).stars;
  // Spelled out by case, so MINUS or a level without stars counts as 0 and gets three black stars.
  const int earned = stars == Stars::ONE ? 1 : stars == Stars::TWO ? 2 : stars == Stars::THREE ? 3 : 0;
  Color targets[3];
  for (int k = 0; k < 3; ++k) targets[k] = k < earned ? Constants::YELLOW_STAR : Constants::BLACK_STAR;

  const ButtonParts parts = PartsOf(*button);
  Graphic* const texts[3] = {parts.moves, parts.number, parts.level};

  for (int i = 0; i < COLOUR_STEPS; ++i) {
    Utils::ColorizeMaskableGraphic(BUTTON_RAMP_COLOR, parts.self, i);
    for (Graphic* text : texts) Utils::ColorizeMaskableGraphic(Constants::BRIGHT_FONT, text, i);
    Utils::ColorizeMaskableGraphic(Constants::BRIGHT_FRAME, parts.frame, i);
    Utils::ColorizeMaskableGraphic(Constants::MOVES_ICON, parts.movesIcon, i);
    for (std::size_t k = 0; k < 3; ++k) Utils::ColorizeMaskableGraphic(targets[k], parts.stars[k], i);
    co_await engine::NextFrame{};
  }
  // The exact colours are set after the ramp, so small differences do not build up over page
  // changes.
  for (Graphic* text : texts) text->color = Constants::BRIGHT_FONT;
  parts.frame->color = Constants::BRIGHT_FRAME;
  parts.movesIcon->color = Constants::MOVES_ICON;
  for (std::size_t k = 0; k < 3; ++k) parts.stars[k]->color = targets[k];
  ColourEarnedStars(*button, number);
  isEnabledButtonUpdateCompleted = true;
}

engine::Routine LevelSceneController::LockedColours(GameObject* button) {
  // Lowered here and raised by SetFinalLockedColours at the end, so the arrows start no new page
  // change while locked buttons are still fading.
  isDisabledButtonUpdateCompleted = false;
  const ButtonParts parts = PartsOf(*button);

  for (int i = 0; i < COLOUR_STEPS; ++i) {
    Utils::ColorizeMaskableGraphic(BUTTON_RAMP_COLOR, parts.self, i);
    Utils::ColorizeMaskableGraphic(Constants::COMMON_COLOR_1, parts.number, i);
    Utils::ColorizeMaskableGraphic(Constants::COMMON_COLOR_1, parts.level, i);
    Utils::ColorizeMaskableGraphic(Constants::GREY_FRAME, parts.frame, i);
    Utils::ColorizeMaskableGraphic(Color::Clear(), parts.movesIcon, i);
    for (Graphic* star : parts.stars) Utils::ColorizeMaskableGraphic(Constants::GREY_STAR, star, i);
    co_await engine::NextFrame{};
  }
  // Shared with BuildButtons, so a locked button ends with the same colours whether it was built
  // or refilled.
  SetFinalLockedColours(*button);
}
