// The main menu (scene index 0): creates its objects and wires the menu controller.
#include "scenes/MenuScene.h"

#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/SceneNames.h"
#include "menus/MenuSceneController.h"
#include "platform/Event.h"
#include "platform/Haptics.h"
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
// The logo's box ends at 600 - 169 = 431 and the star plate begins at 330 + 75 = 405, so the two
// stay 26 units apart.
constexpr float kStarRow = 330;
constexpr float kNormalRow = 70;
// Mode frames are 252 tall: the normal one ends at 70 - 126 = -56 and this one begins at -220 +
// 126 = -94, which leaves 38 units between them.
constexpr float kFreestyleRow = -220;
// The credits panel and the brief notice are placed from this row as well, so moving it moves
// them.
constexpr float kRateUsRow = -500;
// Centre of the round buttons, which are 160 across and so reach up to -665; their labels end at
// -745 - 120 - 28 = -893, inside the canvas edge at -960.
constexpr float kBottomRow = -745;
constexpr Vec2 kModeSize{660, 200};
// Larger than the button by 28 units on the left and right and 26 above and below, so that the
// frame shows around it.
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
                                TextId title, TextId subtitle) {
  // The frame is a sibling of the button on the canvas, not its child, so both need the same row
  // to stay aligned.
  UiFactory::Image(scene, frameName, &canvas, {0, row}, kModeFrameSize, colours.frame,
                   Art::Sprite("UI/ButtonFrame", 256));
  engine::Button& button =
      UiFactory::Button(scene, imageName, &canvas, {0, row}, kModeSize, colours.body, Art::Sprite("UI/Button", 256), true);
  // Title and subtitle are children of the button: their offsets count from its centre, and they
  // move and hide with it.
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
  // The text box begins at 60 - 85 = -25, beside the star's right edge at -70 + 48 = -22, so a
  // longer count grows away from the star.
  count.alignment = engine::Text::Align::Left;
}

void BuildFreestyleLock(engine::Scene& scene, GameObject& button) {
  // The lock notice: a padlock and the stars needed; hidden once the mode is open.
  UiFactory::Image(scene, SceneNames::Lock, &button, {-262, 0}, {92, 92}, kCream, Art::Sprite("UI/Lock", 128));
  // The number comes from the controller's own constant, so the notice follows when that limit is
  // changed.
  auto& need = UiFactory::Text(scene, SceneNames::StarLimitText, &button, {218, 2}, {90, 60},
                               std::to_string(MenuSceneController::FREESTYLE_LIMIT), 40, kCream);
  need.bold = true;
  // The box ends at 218 + 45 = 263, close to the small star's left edge at 283 - 26 = 257, so the
  // number stays next to the star whatever its length.
  need.alignment = engine::Text::Align::Right;
  UiFactory::Image(scene, SceneNames::StarLimitStar, &button, {283, 2}, {52, 52}, kGold, Art::Sprite("UI/Star", 256));
}

// Five columns stand 200 units apart, so labels of this width just meet; the four-column row is
// spaced by 260 and leaves 60 between them.
constexpr float kLabelWidth = 200;

// A round button "<name>Button" with its icon "<name>Icon" and its label "<name>Text" below.
engine::Button& BuildSwitch(engine::Scene& scene, GameObject& canvas, const std::string& name, Vec2 at,
                            const char* icon, TextId label) {
  engine::Button& button =
      BuildRoundButton(scene, name + "Button", canvas, at, 160, name + "Icon", Art::Sprite(icon, 160));
  // A child of the canvas, so it takes canvas coordinates and does not follow the button. The
  // button ends 80 below its centre and the label begins at 120 - 28 = 92, a gap of 12.
  UiFactory::Text(scene, name + "Text", &canvas, {at.x, at.y - 120}, {kLabelWidth, 56}, label, 36, kSoftCream);
  return button;
}

// The cross over a switch's icon: two crossed bars, shown while the switch is off.
engine::Image& CrossOver(engine::Scene& scene, engine::Button& button, const std::string& name) {
  const Color red = Color::Bytes(205, 70, 55, 255);
  engine::Image& cross =
      UiFactory::Image(scene, name, &button.gameObject(), {0, 0}, {150, 16}, red, Art::Sprite("UI/Curtain", 16));
  cross.gameObject().transform.localRotation = engine::RotationZ(45);
  // As a child of the first bar it adds its 90 degrees to the parent's 45 and stands at 135.
  // Switching the returned image on or off therefore covers both bars.
  UiFactory::Image(scene, name + "Bar", &cross.gameObject(), {0, 0}, {150, 16}, red, Art::Sprite("UI/Curtain", 16))
      .gameObject()
      .transform.localRotation = engine::RotationZ(90);
  return cross;
}

void BuildCredits(engine::Scene& scene, GameObject& canvas) {
  // The credits panel, shown and hidden by the credits button; it starts hidden.
  const float row = kRateUsRow - 10;
  // Opaque and centred at -510, it spans -365 to -655: enough to cover the rate-us line, and 10
  // units short of the round buttons' top at -665.
  UiFactory::Image(scene, SceneNames::CreditsHighlight, &canvas, {0, row}, {900, 290}, Color::Bytes(18, 14, 8, 255),
                   Art::Sprite("UI/Panel", 256));
  // Who made what: the game is built in code, its levels, art and sound by its own generators.
  UiFactory::Text(scene, SceneNames::CreatedByText, &canvas, {0, row + 60}, {840, 80}, TextId::CreatedBy, 44,
                  kCream);
  UiFactory::Text(scene, SceneNames::MusicByText, &canvas, {0, row - 60}, {840, 80}, TextId::MadeBy, 44,
                  kSoftCream);
  // The texts are siblings of the panel, so hiding the panel alone would leave them on the screen.
  for (const char* name : {SceneNames::CreditsHighlight, SceneNames::CreatedByText, SceneNames::MusicByText})
    scene.FindIncludingInactive(name)->SetActive(false);
}

}  // namespace

// Creates the scene's objects first and the controller last, because the controller is given
// pointers to the sources, the text and the crosses, and the buttons' listeners are bound to the
// controller.
void BuildMenuScene(engine::Scene& scene) {
  BuildSettings(scene);
  BuildCamera(scene, Color::Bytes(24, 18, 11, 255));
  BuildBackdrop(scene, SceneNames::Background, Art::Sprite("Textures/101_lic/Background", 256));

  GameObject& audio = scene.Create("Audio");
  engine::AudioSource& music = BuildSource(scene, audio, "MenuMusicSource", "music_menu", 0.6f, true);
  // The same clip gets two sources: this one goes to the controller, the other to the curtain.
  engine::AudioSource& creditsClick = BuildSource(scene, audio, "CreditsClickSource", "click");
  engine::AudioSource& sceneClick = BuildSource(scene, audio, "SceneClickSource", "click");

  GameObject& canvas = BuildCanvas(scene);
  BuildTitle(scene, canvas);
  engine::Button& normal = BuildModeButton(scene, canvas, "NormalFrame", "GameMode1", kNormalRow, kNormalColours,
                                           TextId::NormalMode, TextId::NormalModeGoal);
  engine::Button& freestyle = BuildModeButton(scene, canvas, SceneNames::FreestyleFrame, SceneNames::GameMode2,
                                              kFreestyleRow, kFreestyleColours, TextId::FreestyleMode, TextId::FreestyleModeGoal);
  BuildFreestyleLock(scene, freestyle.gameObject());

  engine::Text& rateUs =
      UiFactory::Text(scene, SceneNames::RateUsText, &canvas, {0, kRateUsRow}, {900, 80}, TextId::RateUs, 44,
                      Color::White());
  // The line takes a press: where no store can be reached, a notice under it says so.
  rateUs.raycastTarget = true;
  // The button sits on the text's own object, which is why the text has to be a raycast target.
  engine::Button& rate = rateUs.gameObject().AddComponent<engine::Button>();

  // The bottom row: sound effects, music, vibration (where the device vibrates), language, credits.
  std::vector<float> columns = engine::Haptics::Available() ? std::vector<float>{-400, -200, 0, 200, 400}
                                                            : std::vector<float>{-390, -130, 130, 390};
  std::size_t column = 0;
  // Hands out the columns from left to right, one per call, so the order of the calls below is the
  // order on the screen. A call beyond the last column throws from at(): five are made with
  // vibration and four without.
  const auto next = [&] { return Vec2{columns.at(column++), kBottomRow}; };
  engine::Button& sound = BuildSwitch(scene, canvas, "Audio", next(), "UI/IconSound", TextId::SoundLabel);
  engine::Image& cross = CrossOver(scene, sound, "AudioX");
  engine::Button& musicButton = BuildSwitch(scene, canvas, "Music", next(), "UI/IconMusic", TextId::MusicLabel);
  engine::Image& musicCross = CrossOver(scene, musicButton, "MusicX");
  // Both stay null where the device does not vibrate; the controller then gets a null VibrationX,
  // and no listener is added.
  engine::Button* vibration = nullptr;
  engine::Image* vibrationCross = nullptr;
  // Must be the same test as the one that chose the columns, or the number of buttons and places
  // would differ.
  if (engine::Haptics::Available()) {
    vibration = &BuildSwitch(scene, canvas, "Vibration", next(), "UI/IconVibration", TextId::VibrationLabel);
    vibrationCross = &CrossOver(scene, *vibration, "VibrationX");
  }
  // Both languages' names under the globe: a reader of either finds it.
  const Vec2 languageAt = next();
  // The place was stored because the label below needs it too; a second next() would take the
  // credits button's column.
  engine::Button& language = BuildRoundButton(scene, "LanguageButton", canvas, languageAt, 160, "LanguageIcon",
                                              Art::Sprite("UI/IconLanguage", 160));
  UiFactory::Text(scene, "LanguageText", &canvas, {languageAt.x, kBottomRow - 120}, {kLabelWidth, 56}, TextId::LanguageLabel, 36,
                  kSoftCream);
  engine::Button& credits = BuildSwitch(scene, canvas, "Credits", next(), "UI/IconCredits", TextId::CreditsLabel);
  BuildCredits(scene, canvas);

  // The plate is centred at -605 and 100 tall, so it spans -555 to -655 and fits between the
  // rate-us line, which ends at -540, and the round buttons.
  BuildBriefNotice(scene, kRateUsRow - 105, false);
  BuildSaveNotice(scene);
  BuildCurtain(scene, sceneClick);

  auto& controller = scene.Create(SceneNames::MenuSceneController).AddComponent<MenuSceneController>();
  controller.sceneMusic = &music;
  controller.buttonSoundEffect1 = &creditsClick;
  controller.rateUsText = &rateUs;
  controller.AudioX = &cross;
  controller.MusicX = &musicCross;
  controller.VibrationX = vibrationCross;
  normal.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnNormalClicked));
  freestyle.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnFreestyleClicked));
  sound.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnAudioSwitchClicked));
  credits.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnCreditsClicked));
  musicButton.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnMusicSwitchClicked));
  if (vibration)
    vibration->AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnVibrationSwitchClicked));
  language.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnLanguageClicked));
  rate.AddListener(engine::Delegate<>::Of(&controller, &MenuSceneController::OnRateUsClicked));
}
