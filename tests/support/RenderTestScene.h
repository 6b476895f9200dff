// A small scene with every kind of thing the renderer draws, at known places and colours (the
// render tests and the frame benchmark draw it).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"

namespace render_test {

inline constexpr const char* kChineseText = "你已经触及地面";
inline const engine::Color kBackground = engine::Color::Bytes(20, 20, 30, 255);
inline const engine::Color kPanelColor{0.2f, 0.4f, 0.9f, 1};
inline const engine::Color kTextColor{1.0f, 0.85f, 0.2f, 1};
inline const engine::Color kDimmedColor{1, 0, 0, 1};
inline const engine::Color kCubeColor{0.9f, 0.5f, 0.1f, 1};
inline constexpr float kTopSize = 1.6f;  // world units

// The colour of the top of cell (row, column), all nine distinct.
inline engine::Color TopColor(int row, int col) {
  static const std::array<engine::Color, 9> colors{{{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}, {0.1f, 0.2f, 0.9f, 1},
                                                    {0.9f, 0.9f, 0.1f, 1}, {0.9f, 0.1f, 0.9f, 1}, {0.1f, 0.9f, 0.9f, 1},
                                                    {1.0f, 1.0f, 1.0f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.5f, 0.1f, 1}}};
  return colors[std::size_t(row * 3 + col)];
}

// World centre of the top of cell (row, column): rows along y, columns along x.
inline engine::Vec3 TopCentre(int row, int col) { return {-2.2f + 2.2f * col, -2.2f + 2.2f * row, 0}; }

inline engine::SpritePtr MadeSprite(int pixels) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = "Square";
  s->width = s->height = pixels;
  return s;
}

inline engine::GameObject& UiElement(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                     engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject& obj = scene.Create(name, &parent);
  obj.transform.localPosition = {position.x, position.y, 0};
  obj.AddComponent<engine::RectTransform>().size = size;
  return obj;
}

// Camera at z = -10 looking along +z; nine coloured tops in the x-y plane; a lit cube at the
// lower left; a canvas with a blue panel (lower right), a Chinese text above the board and a
// red button that is not interactable (upper left). Nothing overlaps on a 9:16 screen.
inline void BuildScene(engine::Scene& scene) {
  engine::GameObject& cam = scene.Create("Main Camera");
  cam.transform.localPosition = {0, 0, -10};
  cam.AddComponent<engine::Camera>().background = kBackground;

  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const std::string tag = std::to_string(row) + ":" + std::to_string(col);
      engine::GameObject& top = scene.Create("Top" + tag);
      top.tag = tag;
      top.transform.localPosition = TopCentre(row, col);
      auto& sr = top.AddComponent<engine::SpriteRenderer>();
      sr.sprite = MadeSprite(int(kTopSize * 100));
      sr.color = TopColor(row, col);
    }

  engine::GameObject& cube = scene.CreatePrimitiveCube("Cube");
  cube.transform.localPosition = {-2.2f, -4.3f, 0};
  cube.transform.localRotation = engine::EulerDegrees(30, 40, 0);
  cube.GetComponent<engine::MeshRenderer>()->color = kCubeColor;

  engine::GameObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::RectTransform>().size = {1080, 1920};
  UiElement(scene, "Panel", canvas, {250, -800}, {500, 200}).AddComponent<engine::Image>().color = kPanelColor;
  auto& text = UiElement(scene, "LostText", canvas, {0, 700}, {1000, 160}).AddComponent<engine::Text>();
  text.text = kChineseText;
  text.fontSize = 100;
  text.color = kTextColor;
  engine::GameObject& button = UiElement(scene, "Dimmed", canvas, {-300, 880}, {300, 100});
  button.AddComponent<engine::Image>().color = kDimmedColor;
  button.AddComponent<engine::Button>().interactable = false;
}

}  // namespace render_test
