// The puzzle scene's tutorial templates: the tutorial canvas and the world finger.
#include "scenes/TutorialTemplates.h"

#include "data/Constants.h"
#include "data/SceneNames.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"
#include "tutorial/FingerReadyLook.h"

namespace puzzle_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kClearLight = Constants::TRANSPARENT_LIGHT;
// The fingers fade in to (210, 190, 150, 235); they start at that colour, transparent.
constexpr Color kFingerClear = Color::Bytes(210, 190, 150, 0);

// Normal-mode layout in canvas units (1080 x 1920, origin at the centre, y up). The strip
// lies between the board and the top row, below the folded map and the skip count; the
// freestyle script moves the strip and the OK button onto the board, clear of the map.
constexpr float kStripY = 570;
constexpr Vec2 kOkButtonAt{5, 430};
// Above the current (rightmost, largest) arrow of the row; the arrow's jumps to the other
// three (210, 380, 520 left and 20, 35, 50 down) follow the row's places and sizes.
constexpr Vec2 kArrowAt{240, -405};
// The canvas finger's tip rests on the skip button; the hand reaches down and right.
constexpr Vec2 kCanvasFingerAt{474, -610};
constexpr float kCanvasFingerSize = 130;

// The finger sprite's tip sits up and left of its centre: (-0.28, +0.38) of its size.
// From the root to the sprite's centre: the root at (0.15, 0, 0.4) puts the tip on cell 2:2
// (2.2, 2.2), at (-4.2, 0, 0) on cell 2:0 (-2.2, 2.2); z keeps it in front of the risen tops.
const engine::Vec3 kWorldFingerOffset{2.5f, 1.59f, -3.0f};

}  // namespace

GameObject& TutorialCanvas(engine::Scene& scene) {
  GameObject& root = scene.Create(SceneNames::TutorialCanvas);
  root.AddComponent<engine::Canvas>().sortingOrder = 1;  // above the playing interface
  root.AddComponent<engine::RectTransform>().size = {1080, 1920};

  // Under the level number in normal mode; the first press removes it.
  // Pinned to the top edge with the level number; the strip and the OK button stay with the board.
  UiFactory::Pin(
      UiFactory::Text(scene, SceneNames::TutorialLevelText, &root, {0, 752}, {240, 56}, TextId::TutorialLabel, 40, kClearLight)
          .gameObject(),
      1);

  UiFactory::Image(scene, SceneNames::InstructionHL, &root, {0, kStripY}, {1060, 130}, Color::Clear(),
                   Art::Sprite("UI/Highlight", 256));
  UiFactory::Text(scene, SceneNames::Instruction, &root, {-5, kStripY}, {1020, 110}, "", 46, kClearLight);

  // Grown from 0 x 0 to 200 x 150 by the overlay; its text is drawn large and shown at 0.25.
  engine::Button& ok = UiFactory::Button(scene, SceneNames::OkButton, &root, kOkButtonAt, {0, 0}, kClearLight,
                                         Art::Sprite("UI/OkButton", 256), false);
  engine::Text& okText = UiFactory::Text(scene, SceneNames::OkButtonText, &ok.gameObject(), {0, 0}, {760, 520}, TextId::Ok,
                                         200, Color::White());
  okText.bold = true;
  okText.gameObject().transform.localScale = {0, 0, 0};

  engine::Image& arrow = UiFactory::Image(scene, SceneNames::TutorialArrow, &root, kArrowAt, {90, 90},
                                          Color::Bytes(255, 255, 180, 0), Art::Sprite("UI/Arrow", 256));
  arrow.gameObject().transform.localRotation = engine::RotationZ(90);  // the sprite points to -x: now down

  engine::Image& canvasFinger =
      UiFactory::Image(scene, SceneNames::TutorialFingerForCanvas, &root, kCanvasFingerAt,
                       {kCanvasFingerSize, kCanvasFingerSize}, kFingerClear, Art::Sprite("UI/FingerGhost", 160));
  engine::Image& solid =
      UiFactory::Image(scene, "TutorialFingerSolid", &canvasFinger.gameObject(), {0, 0},
                       {kCanvasFingerSize, kCanvasFingerSize}, kFingerClear, Art::Sprite("UI/Finger", 160));
  solid.gameObject().AddComponent<FingerReadyLook>().canvasForm = &canvasFinger;
  return root;
}

GameObject& TutorialFinger(engine::Scene& scene) {
  GameObject& root = scene.Create(SceneNames::TutorialFinger);
  GameObject& image = scene.Create(SceneNames::FingerImg, &root);
  image.transform.localPosition = kWorldFingerOffset;
  auto& sprite = image.AddComponent<engine::SpriteRenderer>();
  // 160 pixels: 1.6 world units at scale 1, so that a breath grows it by 0.05 of its size.
  // The faded sprite is the finger's faint form; the solid finger over it shows once the cell opens.
  sprite.sprite = Art::Sprite("UI/FingerGhost", 160);
  sprite.color = kFingerClear;
  sprite.sortingOrder = 400;  // over the tops and their numbers
  GameObject& solidObj = scene.Create("FingerSolid", &image);
  auto& solid = solidObj.AddComponent<engine::SpriteRenderer>();
  solid.sprite = Art::Sprite("UI/Finger", 160);
  solid.color = kFingerClear;
  solid.sortingOrder = 401;
  solidObj.AddComponent<FingerReadyLook>().worldForm = &sprite;
  return root;
}

}  // namespace puzzle_scene
