// The level selection's template: one level button.
#include "scenes/LevelSelectionTemplates.h"

#include "data/Constants.h"
#include "menus/LevelSceneController.h"
#include "platform/Scene.h"
#include "scenes/Art.h"
#include "scenes/UiFactory.h"

namespace menu_scenes {

namespace {
// Builds one level button as a small tree: a clickable image as the root, with the frame, texts,
// stars and moves icon as children placed from its centre. The child names are
// LevelSceneController's own constants, so builder and controller share one spelling. The number
// and moves texts start empty.
constexpr float kSize = 250;
// Everything stays inside the frame's inner line, about 100 units from the centre.
// The stars in a shallow arc under the number.
constexpr engine::Vec2 kStarAt[3] = {{-50, -30}, {0, -24}, {50, -30}};
// The middle star is larger and sits higher: its top reaches -24 + 24 = 0, the side ones -30 + 21
// = -9.
constexpr float kStarSize[3] = {42, 48, 42};
}  // namespace

// The level selection hands this function to its controller as the button template, so a change of
// signature reaches the controller too.
engine::GameObject& LevelButton(engine::GameObject& parent) {
  using C = LevelSceneController;
  engine::Scene& scene = parent.scene();
  engine::Button& button = UiFactory::Button(scene, "LevelButton", &parent, {0, 0}, {kSize, kSize},
                                             engine::Color::Bytes(255, 255, 255, 170),
                                             Art::Sprite("UI/LevelButton", 256), true);
  engine::GameObject& root = button.gameObject();
  UiFactory::Image(scene, C::FRAME, &root, {0, 0}, {kSize, kSize}, Constants::BRIGHT_FRAME,
                   Art::Sprite("UI/LevelFrame", 256));
  UiFactory::Text(scene, C::LEVEL, &root, {0, 73}, {160, 32}, TextId::LevelLabel, 25, Constants::BRIGHT_FONT);
  UiFactory::Text(scene, C::NUMBER, &root, {0, 24}, {200, 80}, "", 72, Constants::BRIGHT_FONT).bold = true;
  // Entry k goes with kStarAt[k] and kStarSize[k], from left to right.
  const std::string* stars[3] = {&C::STAR1, &C::STAR2, &C::STAR3};
  for (int k = 0; k < 3; ++k)
    UiFactory::Image(scene, *stars[k], &root, kStarAt[k], {kStarSize[k], kStarSize[k]}, Constants::BLACK_STAR,
                     Art::Sprite("UI/Star", 256));
  UiFactory::Image(scene, C::MOVES_ICON_S, &root, {-30, -70}, {38, 38}, Constants::MOVES_ICON,
                   Art::Sprite("UI/MovesIcon", 96));
  UiFactory::Text(scene, C::MOVES, &root, {20, -70}, {80, 36}, "", 30, Constants::BRIGHT_FONT).bold = true;
  return root;
}

}  // namespace menu_scenes
