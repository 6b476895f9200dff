// The puzzle scene's templates: the lost panel and the result panel, built under a parent.
#include "scenes/PuzzleTemplates.h"

#include <string>

#include "board/ShownButton.h"
#include "data/Constants.h"
#include "data/SceneNames.h"
#include "platform/Scene.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"

namespace puzzle_scene {

namespace {
using engine::Color;
using engine::GameObject;

constexpr Color kClearLight = Constants::TRANSPARENT_LIGHT;
constexpr Color kClearDark = Color::Clear();

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Where the three earned stars stand: the places of the outro's star bursts.
constexpr engine::Vec2 kEarnedStar[3] = {{-185, 240}, {0, 280}, {185, 240}};
}  // namespace

GameObject& GameLost(GameObject& parent) {
  // Where the arrow row was (a loss fades it out), so that the board that was lost stays in view.
  engine::Scene& scene = parent.scene();
  GameObject& root = UiFactory::Rect(scene, SceneNames::GameLost, &parent, {0, -575}, {900, 300});
  UiFactory::Image(scene, SceneNames::GameLostHighlight, &root, {0, 0}, {900, 300}, kClearDark,
                   Art::Sprite("UI/Panel", 256));
  UiFactory::Text(scene, SceneNames::GameLostText, &root, {0, 55}, {800, 110}, TextId::GameLost, 88, kClearLight).bold = true;
  UiFactory::Text(scene, SceneNames::GameLostDetail, &root, {0, -65}, {800, 80}, "", 52, kClearLight);
  return root;
}

GameObject& GameResult(GameObject& parent) {
  engine::Scene& scene = parent.scene();
  engine::SpritePtr star = Art::Sprite("UI/Star", 128);
  // Below the map panel (its lowest edge is at 450 or higher), over the sunk board; the panel
  // catches the pointer, so nothing under it takes a press.
  GameObject& root = UiFactory::Rect(scene, SceneNames::GameResult, &parent, {0, 0}, {900, 950});
  UiFactory::Image(scene, SceneNames::GameResultHighlight, &root, {0, -50}, {900, 950}, kClearDark,
                   Art::Sprite("UI/Panel", 256), true);
  // Where the thirty-star message shows; the outro empties this text when the message shows.
  UiFactory::Text(scene, SceneNames::GameResultText, &root, {0, 70}, {800, 130}, Texts::Get(TextId::GameWon), 100, kClearLight).bold =
      true;

  // Backs first so that the stars draw over them; "EarnedStars" holds only the three stars.
  for (int i = 0; i < 3; ++i)
    UiFactory::Image(scene, SceneNames::EarnedStarBacks[i], &root, kEarnedStar[i], {190, 190}, kClearDark,
                     Art::Sprite("UI/StarBack", 128));
  GameObject& earned = UiFactory::Rect(scene, SceneNames::EarnedStars, &root, {0, 0}, {0, 0});
  for (int i = 0; i < 3; ++i)
    UiFactory::Image(scene, "EarnedStar" + std::to_string(i + 1), &earned, kEarnedStar[i], {160, 160}, kClearDark,
                     star);

  // The thirty-star message: the stars reached and the skip they bring.
  UiFactory::Image(scene, SceneNames::StarCountIcon, &root, {-70, 60}, {90, 90},
                   WithAlpha(Constants::TO_YELLOW_STAR, 0), star);
  UiFactory::Text(scene, SceneNames::StarCountText, &root, {50, 60}, {200, 100}, "", 72, kClearLight).bold = true;
  UiFactory::Text(scene, SceneNames::GameResultText2, &root, {0, -60}, {800, 90}, Texts::Get(TextId::SkipEarned), 56, kClearLight);
  UiFactory::Text(scene, SceneNames::PlusOneSkip, &root, {0, -160}, {300, 100}, "+1", 80, kClearLight).bold = true;

  // The next-level button; its icon, text and arrows are drawn over it and take no pointer.
  // It takes clicks from the frame in which the outro's fade-in draws it at a quarter of its
  // final alpha (185), with its label; until then it is drawn dimmed.
  engine::Button& next = UiFactory::Button(scene, SceneNames::NextLevelButton, &root, {0, -360}, {460, 150},
                                           Color::Bytes(150, 150, 150, 0), Art::Sprite("UI/Button", 128), false);
  ShownButton::Tie(next, *next.gameObject().GetComponent<engine::Image>(), 185.0f / 255 / 4);
  UiFactory::Image(scene, SceneNames::NextLevelIcon, &root, {-150, -360}, {100, 100}, Color::Bytes(255, 240, 155, 0),
                   Art::Sprite("UI/IconNext", 128));
  UiFactory::Text(scene, SceneNames::NextLevelText, &root, {10, -360}, {220, 100}, TextId::NextLevel, 60, kClearLight).bold =
      true;
  for (int i = 0; i < 3; ++i)
    UiFactory::Text(scene, SceneNames::NextLevelArrows[i], &root, {145.0f + 28.0f * float(i), -360}, {40, 100}, ">", 56,
                    kClearLight);
  return root;
}

}  // namespace puzzle_scene
