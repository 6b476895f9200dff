// The level selection (scene index 1): creates its objects and wires the level controller.
#include "scenes/LevelSelectionScene.h"

#include <string>

#include "data/SceneNames.h"
#include "menus/Swipe.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneIndex.h"
#include "menus/LevelSceneController.h"
#include "menus/PageIndicator.h"
#include "menus/SceneChanger.h"
#include "platform/Event.h"
#include "scenes/Art.h"
#include "scenes/LevelSelectionTemplates.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SaveNoticeParts.h"
#include "scenes/UiFactory.h"

using namespace menu_scenes;

namespace {

using engine::Color;
using engine::GameObject;

// Layout in canvas units (1080 x 1920, origin at the centre, y up); the header follows the
// screen's top edge, the grid and its arrows stay at the centre.
constexpr float kTitleRow = 862;
constexpr float kSubtitleRow = 772;
constexpr float kFirstLine = 560;  // centre of "LineFit1"; the rows are kLineStep apart
constexpr float kLineStep = 280;
constexpr float kIconRow = -805;

engine::Button& BuildHeader(engine::Scene& scene, GameObject& canvas) {
  engine::Button& back = BuildRoundButton(scene, "BackButton", canvas, {-440, kTitleRow}, 120, "BackIcon", Art::Sprite("UI/Arrow", 256));
  UiFactory::Pin(back.gameObject(), 1);
  engine::Text& title =
      UiFactory::Text(scene, "TitleText", &canvas, {0, kTitleRow}, {600, 110}, TextId::ChooseLevel, 80, kCream);
  title.bold = true;
  UiFactory::Pin(title.gameObject(), 1);
  const bool freestyle = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE;
  auto& mode = UiFactory::Text(scene, "ModeText", &canvas, {-250, kSubtitleRow}, {400, 56},
                               freestyle ? TextId::FreestyleMode : TextId::NormalMode, 38, kSoftCream);
  mode.alignment = engine::Text::Align::Left;
  UiFactory::Pin(mode.gameObject(), 1);
  auto& page = UiFactory::Text(scene, "PageText", &canvas, {250, kSubtitleRow}, {400, 56}, "", 38, kSoftCream);
  page.alignment = engine::Text::Align::Right;
  UiFactory::Pin(page.gameObject(), 1);
  page.gameObject().AddComponent<PageIndicator>().label = &page;
  return back;
}

void BuildRows(engine::Scene& scene, GameObject& canvas) {
  for (int r = 0; r < Constants::LINES; ++r)
    UiFactory::Rect(scene, SceneNames::LineFit + std::to_string(r + 1), &canvas, {0, kFirstLine - kLineStep * float(r)},
                    {1000, 260});
}

void BuildArrows(engine::Scene& scene, GameObject& canvas, engine::Button*& previous, engine::Button*& next) {
  // The notice where the next page would be, dark and empty until the last page shows.
  UiFactory::Image(scene, SceneNames::MoreLevelsBack, &canvas, {0, kIconRow}, {470, 200}, Color::Clear(),
                   Art::Sprite("UI/Highlight", 256));
  UiFactory::Text(scene, SceneNames::MoreLevelsText, &canvas, {0, kIconRow}, {420, 130}, "", 42, kCream);

  GameObject& icons = UiFactory::Rect(scene, SceneNames::Icons, &canvas, {0, kIconRow}, {1000, 180});
  previous = &BuildRoundButton(scene, SceneNames::PreviousButton, icons, {-360, 0}, 150, "PreviousArrow",
                               Art::Sprite("UI/Arrow", 256));
  next =
      &BuildRoundButton(scene, SceneNames::NextButton, icons, {360, 0}, 150, "NextArrow", Art::Sprite("UI/Arrow", 256));
  next->gameObject().FindChild("NextArrow")->transform.localRotation = engine::RotationZ(180);
}

}  // namespace

void BuildLevelSelectionScene(engine::Scene& scene) {
  BuildSettings(scene);
  const bool freestyle = GlobalGameData::GameType == GlobalGameData::TypeOfGame::FREESTYLE;
  BuildCamera(scene, freestyle ? Color::Bytes(8, 22, 26, 255) : Color::Bytes(24, 18, 11, 255));
  BuildBackdrop(scene, SceneNames::Texture, nullptr);  // the controller gives it the mode's background

  GameObject& audio = scene.Create("Audio");
  engine::AudioSource& music = BuildSource(scene, audio, "LevelMusicSource", "music_levels", 0.6f, true);
  engine::AudioSource& whoosh = BuildSource(scene, audio, "WhooshSource", "whoosh");
  engine::AudioSource& sceneClick = BuildSource(scene, audio, "SceneClickSource", "click");

  GameObject& canvas = BuildCanvas(scene);
  engine::Button& back = BuildHeader(scene, canvas);
  BuildRows(scene, canvas);
  engine::Button* previous = nullptr;
  engine::Button* next = nullptr;
  BuildArrows(scene, canvas, previous, next);
  BuildSaveNotice(scene);
  SceneChanger& changer = BuildCurtain(scene, sceneClick);

  // Created last: its set-up finds every object above and fills the rows.
  auto& controller = scene.Create(SceneNames::LevelSceneController).AddComponent<LevelSceneController>();
  controller.LevelButton = &LevelButton;
  controller.YellowStar = Art::Sprite("UI/Star", 256);
  // Locked levels show a lock where the stars would be.
  controller.GreyStar = Art::Sprite("UI/Lock", 128);
  controller.whoosh = &whoosh;
  controller.LevelMusic = &music;
  previous->AddListener(engine::Delegate<>::Of(&controller, &LevelSceneController::OnLeftArrowClicked));
  next->AddListener(engine::Delegate<>::Of(&controller, &LevelSceneController::OnRightArrowClicked));
  back.AddListener(engine::Delegate<>::Action(&changer, [&changer] { changer.FadeToLevel(SceneIndex::MAIN_MENU); }));

  scene.Create("Swipe").AddComponent<Swipe>();
}
