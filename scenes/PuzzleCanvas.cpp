// The puzzle scene's interface: level number, stars, counters, arrow row, skip, map, icons, curtain.
#include <string>

#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "scenes/Art.h"
#include "scenes/PuzzleParts.h"
#include "scenes/UiFactory.h"
#include "tutorial/FingerReadyLook.h"

namespace puzzle_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Layout in canvas units (1080 x 1920, origin at the centre, y up). The rows above the board
// follow the screen's top edge and the icons its bottom edge; the arrow row stays with the
// board, which the camera keeps at one width on every portrait screen.
constexpr float kTop = 1;
constexpr float kBottom = 0;
constexpr float kTopRow = 840;                // level number, stars, move digits
constexpr float kArrowRow = -560;             // the arrow row below the board
constexpr float kArrowPlace1 = -290;          // x of place 1; the row is centred on the screen
constexpr float kArrowSize = 110;             // size s of place 1
constexpr engine::Vec2 kSkipAt{435, kArrowRow + 15};  // the skip button right of the arrows
constexpr engine::Vec2 kHintAt{-435, kArrowRow + 15};  // the hint control left of them, as far out
// The finger over the skip button: its tip rests on the button, the hand reaches down and right.
constexpr engine::Vec2 kSkipFingerAt{kSkipAt.x + 39, kSkipAt.y - 65};
constexpr float kIconRow = -840;              // icons along the bottom
constexpr float kSkipCountRow = 705;          // the skips held, top right
// The map panel in the top-left corner, under the stars: as large as the room above the board
// allows where it shows targets (a little wider than high, for three signed numbers a row),
// smaller where it only folds to its label.
struct MapLayout {
  Vec2 centre, size;
  float step;  // between the numbers' centres
  int font;
};
constexpr MapLayout kTargetMap{{-355, 628}, {340, 320}, 86, 50};
constexpr MapLayout kLabelOnlyMap{{-370, 590}, {280, 280}, 72, 40};

// Faded in by the intro: texts from transparent white, plates from transparent black.
constexpr Color kClearLight = Constants::TRANSPARENT_LIGHT;
constexpr Color kClearDark = Color::Clear();

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

void BuildTopRow(engine::Scene& scene, GameObject& canvas) {
  // Plates behind the texts: every child of "HighlightText" is a graphic the intro fades in.
  // The stars have none, so that nothing is left where they were once the outro clears them.
  GameObject& plates = UiFactory::Rect(scene, SceneNames::HighlightText, &canvas, {0, 0}, {0, 0});
  UiFactory::Pin(plates, kTop);
  engine::SpritePtr plate = Art::Sprite("UI/Highlight", 128);
  UiFactory::Image(scene, "LevelHighlight", &plates, {0, kTopRow}, {200, 120}, kClearDark, plate);
  UiFactory::Image(scene, "MovesHighlight", &plates, {340, kTopRow - 20}, {230, 150}, kClearDark, plate);

  // The level number shows at once: the intro writes it before anything else.
  engine::Text& level =
      UiFactory::Text(scene, SceneNames::LevelText, &canvas, {0, kTopRow}, {200, 120}, "", 84, Constants::GREY);
  level.bold = true;
  UiFactory::Pin(level.gameObject(), kTop);

  GameObject& stars = UiFactory::Rect(scene, SceneNames::Star, &canvas, {-340, kTopRow}, {270, 90});
  UiFactory::Pin(stars, kTop);
  engine::SpritePtr star = Art::Sprite("UI/Star", 128);
  for (int i = 0; i < 3; ++i)
    UiFactory::Image(scene, SceneNames::Stars[i], &stars, {-90.0f + 90.0f * float(i), 0}, {76, 76},
                     WithAlpha(Constants::COMMON_COLOR_STAR, 0), star);

  // The count-down beside the stars; the move counter shows and hides it.
  GameObject& countDown = UiFactory::Rect(scene, "CountDown", &canvas, {-155, kTopRow}, {80, 80});
  UiFactory::Pin(countDown, kTop);
  UiFactory::Image(scene, SceneNames::CountDownHighlight2, &countDown, {0, 0}, {78, 78}, kClearDark, plate);
  UiFactory::Image(scene, SceneNames::CountDownHighlight, &countDown, {0, 0}, {62, 62}, kClearDark, plate);
  UiFactory::Text(scene, SceneNames::CountDownText, &countDown, {0, 0}, {70, 70}, "", 44, Color::White()).bold = true;
}

void BuildCounters(engine::Scene& scene, GameObject& canvas) {
  // Every child of "CounterTexts" is a text the intro fades to grey.
  GameObject& counters = UiFactory::Rect(scene, SceneNames::CounterTexts, &canvas, {0, 0}, {0, 0});
  UiFactory::Pin(counters, kTop);
  UiFactory::Text(scene, SceneNames::Hundreds, &counters, {290, kTopRow}, {50, 90}, "0", 64, kClearLight);
  UiFactory::Text(scene, SceneNames::Tens, &counters, {340, kTopRow}, {50, 90}, "0", 64, kClearLight);
  UiFactory::Text(scene, SceneNames::Ones, &counters, {390, kTopRow}, {50, 90}, "0", 64, kClearLight);
  UiFactory::Text(scene, "MovesLabel", &counters, {340, kTopRow - 70}, {200, 50}, TextId::MovesLabel, 32, kClearLight);
  // The skips held, in the top-right corner under the moves (where the tutorial points).
  UiFactory::Text(scene, SceneNames::SkipTens, &counters, {322, kSkipCountRow}, {44, 70}, "0", 52, kClearLight);
  UiFactory::Text(scene, SceneNames::SkipOnes, &counters, {358, kSkipCountRow}, {44, 70}, "0", 52, kClearLight);
  UiFactory::Text(scene, "SkipCountLabel", &counters, {340, kSkipCountRow - 50}, {200, 40}, TextId::SkipsLeftLabel, 28,
                  kClearLight);
}

void BuildArrowRow(engine::Scene& scene, GameObject& canvas, CanvasParts& parts) {
  // All four groups share one origin: the arrows slide between places by local offsets.
  GameObject& row = UiFactory::Rect(scene, "Sequence", &canvas, {kArrowPlace1, kArrowRow}, {0, 0});
  const float offsets[4] = {0, 140, 310, 530};
  const float grow[4] = {0, 30, 60, 100};
  engine::SpritePtr back = Art::Sprite("UI/ArrowBack", 128);
  engine::SpritePtr frame = Art::Sprite("UI/ArrowFrame", 128);
  engine::SpritePtr arrow = Art::Sprite("UI/Arrow", 128);
  for (int i = 0; i < 4; ++i) {
    const auto n = std::size_t(i);
    GameObject& group = UiFactory::Rect(scene, SceneNames::SequenceMoves[n], &row, {0, 0}, {0, 0});
    const Vec2 size{kArrowSize + grow[i], kArrowSize + grow[i]};
    const Vec2 at{offsets[i], 0};
    UiFactory::Image(scene, SceneNames::SequenceBacks[n], &group, at, size, WithAlpha(Constants::SEQUENCE_BACK, 0),
                     back);
    UiFactory::Image(scene, SceneNames::SequenceFrames[n], &group, at, size, kClearLight, frame);
    UiFactory::Image(scene, SceneNames::SequenceArrows[n], &group, at, size, kClearLight, arrow);
  }
  // The skip button beside the current arrow; the intro decides whether it is usable.
  parts.skipButton = &UiFactory::Button(scene, SceneNames::SkipButton, &canvas, kSkipAt, {110, 110}, kClearLight,
                                        Art::Sprite("UI/IconSkip", 160), false);
  // The label under the button is its child, so that it dims with it.
  UiFactory::Text(scene, SceneNames::SkipText, &parts.skipButton->gameObject(), {0, -82}, {160, 56}, TextId::Skip, 36,
                  kClearLight)
      .bold = true;
  // The hint: it costs a skip, so it mirrors the skip button and shows as strongly; its icon is
  // the finger it shows the step with.
  parts.hintButton = &UiFactory::Button(scene, SceneNames::HintButton, &canvas, kHintAt, {110, 110}, kClearLight,
                                        Art::Sprite("UI/Finger", 160), false);
  parts.hintLabel = &UiFactory::Text(scene, SceneNames::HintText, &parts.hintButton->gameObject(), {0, -82},
                                     {160, 56}, TextId::HintLabel, 36, kClearLight);
  parts.hintLabel->bold = true;
  // The hint's finger for a skip: the tutorials' canvas finger, its solid form over the faint one.
  constexpr Color kFingerClear = Color::Bytes(210, 190, 150, 0);
  parts.skipFinger = &UiFactory::Image(scene, SceneNames::HintFingerForCanvas, &canvas, kSkipFingerAt, {130, 130},
                                       kFingerClear, Art::Sprite("UI/FingerGhost", 160));
  UiFactory::Image(scene, "HintFingerSolid", &parts.skipFinger->gameObject(), {0, 0}, {130, 130}, kFingerClear,
                   Art::Sprite("UI/Finger", 160))
      .gameObject()
      .AddComponent<FingerReadyLook>()
      .canvasForm = parts.skipFinger;
  parts.skipFinger->gameObject().SetActive(false);
}

void BuildMap(engine::Scene& scene, GameObject& canvas, CanvasParts& parts) {
  // "Map" holds the whole panel, so that the normal-level tutorials can hide it at once.
  GameObject& map = UiFactory::Rect(scene, SceneNames::Map, &canvas, {0, 0}, {0, 0});
  UiFactory::Pin(map, kTop);
  const bool targets = GlobalGameData::MapNumbers && !GlobalGameData::MapNumbers->empty();
  const MapLayout& at = targets ? kTargetMap : kLabelOnlyMap;
  UiFactory::Image(scene, SceneNames::MapHighlight, &map, at.centre, at.size, kClearDark,
                   Art::Sprite("UI/Panel", 256));
  parts.mapButton = &UiFactory::Button(scene, SceneNames::MapFrame, &map, at.centre, at.size, kClearLight,
                                       Art::Sprite("Sprites/TopFrame", 256), false);
  // The label and the nine targets; each number's name holds its cell tag. The numbers start
  // empty: a level without a map shows none while the intro fades the panel in.
  GameObject& texts = UiFactory::Rect(scene, SceneNames::MapTexts, &map, at.centre, {0, 0});
  UiFactory::Text(scene, SceneNames::MapText, &texts, {0, 0}, {170, 80}, "", 40, kClearLight);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const std::string tag = std::to_string(r) + ":" + std::to_string(c);
      engine::Text& number = UiFactory::Text(scene, "MapNumber" + tag, &texts,
                                             {at.step * float(c - 1), at.step * float(r - 1)}, {at.step, 72}, "", at.font,
                                             kClearLight);
      number.gameObject().tag = SceneNames::Map;
    }
}

void BuildIcons(engine::Scene& scene, GameObject& canvas, CanvasParts& parts) {
  // Every child of "Icons" is a graphic the intro fades in; the intro makes them usable.
  GameObject& icons = UiFactory::Rect(scene, SceneNames::Icons, &canvas, {0, kIconRow}, {900, 140});
  UiFactory::Pin(icons, kBottom);
  const Vec2 size{120, 120};
  parts.menuButton = &UiFactory::Button(scene, SceneNames::MenuButton, &icons, {-330, 0}, size, kClearLight,
                                        Art::Sprite("UI/IconMenu", 128), false);
  parts.cameraButton = &UiFactory::Button(scene, SceneNames::CameraButton, &icons, {-110, 0}, size, kClearLight,
                                          Art::Sprite("UI/IconCamera", 128), false);
  // Undo beside restart: the restart arrow turned the other way round.
  parts.undoButton = &UiFactory::Button(scene, SceneNames::UndoButton, &icons, {110, 0}, size, kClearLight,
                                        Art::Sprite("UI/IconRestart", 128), false);
  parts.undoButton->gameObject().transform.localScale = {-1, 1, 1};
  parts.restartButton = &UiFactory::Button(scene, SceneNames::RestartButton, &icons, {330, 0}, size, kClearLight,
                                           Art::Sprite("UI/IconRestart", 128), false);
}

}  // namespace

CanvasParts BuildCanvas(engine::Scene& scene) {
  CanvasParts parts;
  GameObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().size = {1080, 1920};

  BuildTopRow(scene, canvas);
  BuildCounters(scene, canvas);
  BuildArrowRow(scene, canvas, parts);
  BuildMap(scene, canvas, parts);
  BuildIcons(scene, canvas, parts);

  // The lost and result panels are copied in here, above the playing interface.
  UiFactory::Stretch(scene, SceneNames::CanvasImages, &canvas);

  GameObject& starFx = UiFactory::Rect(scene, "StarParticle", &canvas, {0, 0}, {10, 10});
  auto& ps = starFx.AddComponent<engine::ParticleSystem>();
  ps.inCanvas = true;
  ps.emissionEnabled = false;
  ps.rate = 90;
  ps.lifetime = 0.7f;
  ps.speed = 420;
  ps.spread = 0.8f;
  ps.gravity = 600;
  ps.startSize = 26;
  ps.startColor = Constants::TO_YELLOW_STAR;
  ps.endColor = WithAlpha(Constants::TO_YELLOW_STAR, 0);
  ps.sprite = Art::Sprite("Sprites/Sparkle", 64);
  ps.sortingOrder = 300;
  parts.starParticle = &ps;

  engine::Image& image = UiFactory::Curtain(scene);
  parts.curtain = &image;
  return parts;
}

}  // namespace puzzle_scene
