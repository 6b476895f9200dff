// The main menu (scene index 0): creates its objects and wires the menu controller.
#include "scenes/MenuScene.h"

#include <string>

#include "data/Constants.h"
#include "data/SceneNames.h"
#include "menus/MenuSceneController.h"
#include "platform/Event.h"
#include "scenes/Art.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/BriefNoticeParts.h"
#include "scenes/SaveNoticeParts.h"
#include "scenes/UiFactory.h"

using namespace menu_scenes;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Layout in canvas units (1080 x 1920, origin at the centre, y up).
constexpr float kLogoRow = 600;
constexpr float kStarRow = 330;
constexpr float kNormalRow = 70;
constexpr float kFreestyleRow = -220;
constexpr float kRateUsRow = -500;
constexpr float kBottomRow = -745;
constexpr Vec2 kModeSize{660, 200};
constexpr Vec2 kModeFrameSize{716, 252};
constexpr Color kGold = Color::Bytes(255, 212, 118, 255);

struct ModeColours {
  Color body;
  Color frame;
};
constexpr ModeColours kNormalColours{Color::Bytes(112, 84, 42, 255), Constants::BRIGHT_FRAME};
constexpr ModeColours kFreestyleColours{Color::Bytes(36, 88, 94, 255), Color::Bytes(214, 246, 240, 255)};

// A mode button: its frame ("<prefix>Frame") and the clickable image with title and subtitle.
engine::Button& BuildModeButton(engine::Scene& scene, GameObject& canvas, const std::string& frameName,
                                const std::string& imageName, float row, const ModeColours& colours,
                                const std::string& title, const std::string& subtitle) {
  UiFactory::Image(scene, frameName, &canvas, {0, row}, kModeFrameSize, colours.frame,
                   Art::Sprite("UI/ButtonFrame", 256));
  engine::Button& button =
      UiFactory::Button(scene, imageName, &canvas, {0, row}, kModeSize, colours.body, Art::Sprite("UI/Button", 256), true);
  GameObject& b = button.gameObject();
  UiFactory::Text(scene, imageName + "Title", &b, {0, 22}, {520, 100}, title, 76, kCream).bold = true;
  UiFactory::Text(scene, imageName + "Subtitle", &b, {0, -50}, {520, 50}, subtitle, 32, kSoftCream);
  return button;
}

void BuildTitle(engine::Scene& scene, GameObject& canvas) {
  UiFactory::Image(scene, "Logo", &canvas, {0, kLogoRow}, {900, 338}, Color::White(), Art::Sprite("UI/Logo", 256))
      .preserveAspect = true;
  UiFactory::Image(scene, "StarCountHighlight", &canvas, {0, kStarRow}, {400, 150}, kPlate,
                   Art::Sprite("UI/Highlight", 256));
  UiFactory::Image(scene, "StarCountStar", &canvas, {-70, kStarRow}, {96, 96}, kGold,
                   Art::Sprite("UI/Star", 256));
  auto& count = UiFactory::Text(scene, SceneNames::StarCountText, &canvas, {60, kStarRow}, {170, 110}, "0", 76, kCream);
  count.bold = true;
  count.alignment = engine::Text::Align::Left;
}

void BuildFreestyleLock(engine::Scene& scene, GameObject& button) {
  // The lock notice: a padlock and the stars needed; hidden once the mode is open.
  UiFactory::Image(scene, SceneNames::Lock, &button, {-262, 0}, {92, 92}, kCream, Art::Sprite("UI/Lock", 128));
  auto& need = UiFactory::Text(scene, SceneNames::StarLimitText, &button, {218, 2}, {90, 60},
                               std::to_string(MenuSceneController::FREESTYLE_LIMIT), 40, kCream);
  need.bold = true;
  need.alignment = engine::Text::Align::Right;
  UiFactory::Image(scene, SceneNames::StarLimitStar, &button, {283, 2}, {52, 52}, kGold, Art::Sprite("UI/Star", 256));
}

void BuildCredits(engine::Scene& scene, GameObject& canvas) {
  // The credits panel, shown and hidden by the credits button; it starts hidden.
  const float row = kRateUsRow - 10;
  UiFactory::Image(scene, SceneNames::CreditsHighlight, &canvas, {0, row}, {900, 290}, Color::Bytes(18, 14, 8, 255),
                   Art::Sprite("UI/Panel", 256));
  // Who made what: the game is built in code, its levels, art and sound by its own generators.
  UiFactory::Text(scene, SceneNames::CreatedByText, &canvas, {0, row + 60}, {840, 80}, "设计与程序：Pillars 开发组", 44,
                  kCream);
  UiFactory::Text(scene, SceneNames::MusicByText, &canvas, {0, row - 60}, {840, 80}, "关卡、美术与音乐：程序生成", 44,
                  kSoftCream);
  for (const char* name : {SceneNames::CreditsHighlight, SceneNames::CreatedByText, SceneNames::MusicByText})
    scene.FindIncludingInactive(name)->SetActive(false);
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
  BuildSettings(scene);
  BuildCamera(scene, Color::Bytes(24, 18, 11, 255));
  BuildBackdrop(scene, SceneNames::Background, Art::Sprite("Textures/101_lic/Background", 256));

  GameObject& audio = scene.Create("Audio");
  engine::AudioSource& music = BuildSource(scene, audio, "MenuMusicSource", "music_menu", 0.6f, true);
  engine::AudioSource& creditsClick = BuildSource(scene, audio, "CreditsClickSource", "click");
  engine::AudioSource& sceneClick = BuildSource(scene, audio, "SceneClickSource", "click");

  GameObject& canvas = BuildCanvas(scene);
  BuildTitle(scene, canvas);
  engine::Button& normal = BuildModeButton(scene, canvas, "NormalFrame", "GameMode1", kNormalRow, kNormalColours,
                                           "普通模式", "让所有方块回到 0");
  engine::Button& freestyle = BuildModeButton(scene, canvas, SceneNames::FreestyleFrame, SceneNames::GameMode2,
                                              kFreestyleRow, kFreestyleColours, "自由模式", "按目标地图摆放方块");
  BuildFreestyleLock(scene, freestyle.gameObject());

  engine::Text& rateUs =
      UiFactory::Text(scene, SceneNames::RateUsText, &canvas, {0, kRateUsRow}, {900, 80},
                      "喜欢《柱子》吗？给我们评个分吧！", 44, Color::White());
  // The line takes a press: where no store can be reached, a notice under it says so.
  rateUs.raycastTarget = true;
  engine::Button& rate = rateUs.gameObject().AddComponent<engine::Button>();

  engine::Button& sound = BuildRoundButton(scene, "AudioButton", canvas, {-300, kBottomRow}, 160, "AudioIcon",
                                           Art::Sprite("UI/IconSound", 160));
  // The cross over the sound icon: two crossed bars, shown while the sound is off.
  engine::Image& cross = UiFactory::Image(scene, "AudioX", &sound.gameObject(), {0, 0}, {150, 16},
                                          Color::Bytes(205, 70, 55, 255), Art::Sprite("UI/Curtain", 16));
  cross.gameObject().transform.localRotation = engine::RotationZ(45);
  UiFactory::Image(scene, "AudioXBar", &cross.gameObject(), {0, 0}, {150, 16}, Color::Bytes(205, 70, 55, 255),
                   Art::Sprite("UI/Curtain", 16))
      .gameObject()
      .transform.localRotation = engine::RotationZ(90);
  UiFactory::Text(scene, "AudioText", &canvas, {-300, kBottomRow - 120}, {260, 56}, "声音", 36, kSoftCream);

  engine::Button& credits = BuildRoundButton(scene, "CreditsButton", canvas, {300, kBottomRow}, 160, "CreditsIcon",
                                             Art::Sprite("UI/IconCredits", 160));
  UiFactory::Text(scene, "CreditsText", &canvas, {300, kBottomRow - 120}, {260, 56}, "制作名单", 36, kSoftCream);
  BuildCredits(scene, canvas);

  BuildBriefNotice(scene, kRateUsRow - 105, false);
  BuildSaveNotice(scene);
  BuildCurtain(scene, sceneClick);

  auto& controller = scene.Create(SceneNames::MenuSceneController).AddComponent<MenuSceneController>();
  controller.sceneMusic = &music;
  controller.buttonSoundEffect1 = &creditsClick;
  controller.rateUsText = &rateUs;
  controller.AudioX = &cross;
  normal.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnNormalClicked));
  freestyle.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnFreestyleClicked));
  sound.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnAudioSwitchClicked));
  credits.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnCreditsClicked));
  rate.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnRateUsClicked));
}
