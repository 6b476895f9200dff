// Factories for canvas elements: plain rects, images, texts and image buttons.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

class UiFactory {
 public:
  UiFactory() = delete;

  // An element with only a rect, at a local position (canvas units, y up) under `parent`.
  static engine::GameObject& Rect(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                  engine::Vec2 position, engine::Vec2 size);
  // A rect that fills its parent.
  static engine::GameObject& Stretch(engine::Scene& scene, std::string name, engine::GameObject* parent);
  // An image; it catches the pointer only when `raycast` is set.
  static engine::Image& Image(engine::Scene& scene, std::string name, engine::GameObject* parent,
                              engine::Vec2 position, engine::Vec2 size, engine::Color color,
                              engine::SpritePtr sprite = nullptr, bool raycast = false);
  // A text element.
  static engine::Text& Text(engine::Scene& scene, std::string name, engine::GameObject* parent,
                            engine::Vec2 position, engine::Vec2 size, std::string text, int fontSize,
                            engine::Color color);
  // An image that catches the pointer with a button on the same object.
  static engine::Button& Button(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                engine::SpritePtr sprite, bool interactable);
};
