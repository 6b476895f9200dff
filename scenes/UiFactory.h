// Factories for canvas elements: plain rects, images, texts and image buttons.
#pragma once

#include <string>

#include "data/Texts.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UI.h"

class UiFactory {
 public:
  UiFactory() = delete;

  // An element with only a rect, at a local position (canvas units, y up) under `parent`.
  static engine::GameObject& Rect(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                  engine::Vec2 position, engine::Vec2 size);
  // Counts an element's place from its parent's top (`anchorY` 1) or bottom (0) edge instead
  // of its centre, keeping where a 1080 x 1920 parent would show it; on a taller screen the
  // element follows that edge.
  static void Pin(engine::GameObject& obj, float anchorY);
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
  // A text element that shows `id` in the current language, and follows a change of it.
  static engine::Text& Text(engine::Scene& scene, std::string name, engine::GameObject* parent,
                            engine::Vec2 position, engine::Vec2 size, TextId id, int fontSize, engine::Color color);
  // A root object with a canvas of its own (1080 x 1920), drawn in `sortingOrder` among the canvases.
  static engine::GameObject& Overlay(engine::Scene& scene, std::string name, int sortingOrder);
  // The scene changer's curtain "SceneChanger": opaque black over the whole screen, on a canvas
  // of its own above every other, so that it hides everything and catches every press.
  static engine::Image& Curtain(engine::Scene& scene);
  // An image that catches the pointer with a button on the same object.
  static engine::Button& Button(engine::Scene& scene, std::string name, engine::GameObject* parent,
                                engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                engine::SpritePtr sprite, bool interactable);
};
