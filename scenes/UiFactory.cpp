// Factories for canvas elements: plain rects, images, texts and image buttons.
#include "scenes/UiFactory.h"

#include <utility>

#include "data/SceneNames.h"
#include "menus/LocalText.h"
#include "scenes/Art.h"

using engine::GameObject;

// Builds canvas elements in layers: a placed object with a rect is the base, images and texts add
// their component to it, and a button is added to an image. The factories return a reference to
// the new part, so the caller can go on to adjust or wire it. Pinning is a separate step on an
// element that already has its rect and its centre-based position.
GameObject& UiFactory::Rect(engine::Scene& scene, std::string name, GameObject* parent, engine::Vec2 position,
                            engine::Vec2 size) {
  GameObject& obj = scene.Create(std::move(name), parent);
  obj.transform.localPosition = {position.x, position.y, 0};
  obj.AddComponent<engine::RectTransform>().size = size;
  return obj;
}

void UiFactory::Pin(GameObject& obj, float anchorY) {
  constexpr float kReferenceHeight = 1920;
  obj.GetComponent<engine::RectTransform>()->anchor.y = anchorY;
  // Turns a centre-based y into one counted from the anchor: 752 pinned to the top becomes 752 -
  // 960 = -208, and -700 pinned to the bottom becomes 260. The shift is relative, so a second call
  // on the same object would move it again.
  obj.transform.localPosition.y -= (anchorY - 0.5f) * kReferenceHeight;
}

GameObject& UiFactory::Stretch(engine::Scene& scene, std::string name, GameObject* parent) {
  GameObject& obj = scene.Create(std::move(name), parent);
  auto& rect = obj.AddComponent<engine::RectTransform>();
  rect.stretch = true;
  return obj;
}

GameObject& UiFactory::Overlay(engine::Scene& scene, std::string name, int sortingOrder) {
  GameObject& root = scene.Create(std::move(name));
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  root.AddComponent<engine::RectTransform>().size = {1080, 1920};
  return root;
}

engine::Image& UiFactory::Image(engine::Scene& scene, std::string name, GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size, engine::Color color, engine::SpritePtr sprite, bool raycast) {
  GameObject& obj = Rect(scene, std::move(name), parent, position, size);
  auto& image = obj.AddComponent<engine::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  image.raycastTarget = raycast;
  return image;
}

engine::Text& UiFactory::Text(engine::Scene& scene, std::string name, GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, std::string text, int fontSize, engine::Color color) {
  GameObject& obj = Rect(scene, std::move(name), parent, position, size);
  auto& label = obj.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Text& UiFactory::Text(engine::Scene& scene, std::string name, GameObject* parent, engine::Vec2 position,
                              engine::Vec2 size, TextId id, int fontSize, engine::Color color) {
  // The looked-up string selects the plain overload; the component added below keeps the id, which
  // the string alone would lose.
  engine::Text& label = Text(scene, std::move(name), parent, position, size, Texts::Get(id), fontSize, color);
  auto& local = label.gameObject().AddComponent<LocalText>();
  local.id = id;
  local.text = &label;
  return label;
}

engine::Button& UiFactory::Button(engine::Scene& scene, std::string name, GameObject* parent, engine::Vec2 position,
                                  engine::Vec2 size, engine::Color color, engine::SpritePtr sprite,
                                  bool interactable) {
  // The image catches the pointer even when the button starts non-interactable, so a press does
  // not fall through to what lies under it.
  engine::Image& image = Image(scene, std::move(name), parent, position, size, color, std::move(sprite), true);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  button.interactable = interactable;
  return button;
}

engine::Image& UiFactory::Curtain(engine::Scene& scene) {
  // Must stay above the sorting order of the other canvases; the save notice, for one, uses 90.
  constexpr int kAboveEveryCanvas = 100;
  GameObject& root = scene.Create("CurtainCanvas");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kAboveEveryCanvas;
  canvas.shieldsWorld = true;
  root.AddComponent<engine::RectTransform>().size = {1080, 1920};
  // Stretched rather than sized, so the curtain fills its canvas whatever the screen's shape.
  GameObject& curtain = Stretch(scene, SceneNames::SceneChanger, &root);
  auto& image = curtain.AddComponent<engine::Image>();
  image.sprite = Art::Sprite("UI/Curtain", 16);
  image.color = engine::Color::Black();
  image.raycastTarget = true;
  return image;
}
