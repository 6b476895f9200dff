// The target of each column shown on its top: a small plate in the top's far corner with the
// cell's target height, lit while the column stands at its target.
#pragma once

#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"

class HeightContorller;

class TopTargets : public engine::Component {
 public:
  // Where a plate sits on its top, in world units from the top's centre (the far right corner,
  // which the side view keeps in sight), and its side.
  static constexpr engine::Vec2 OFFSET{0.755f, 0.755f};
  static constexpr float SIZE = 0.68f;
  // The ring's colour off and at the target, before the top number's fade is applied.
  static constexpr engine::Color RING_OFF = engine::Color::Bytes(255, 255, 255, 215);
  static constexpr engine::Color RING_AT = engine::Color::Bytes(255, 225, 150, 255);

  engine::SpritePtr plate, ring;                // scene
  std::vector<engine::SpritePtr> numberSprites;  // scene: sprite of height h at NumberIndex(h)

  // One plate per cell, tagged with it so that every move of the cell takes it along; none on
  // a level without a target map.
  void Awake() override;
  // Fades the plates with the top numbers and lights those at their target.
  void Update() override;

 private:
  struct Plate {
    engine::SpriteRenderer *back = nullptr, *frame = nullptr, *number = nullptr;
    const engine::SpriteRenderer* topNumber = nullptr;  // the cell's own number, whose fade it follows
    int cell = 0;
  };
  std::vector<Plate> plates_;
  HeightContorller* controller_ = nullptr;

  Plate Build(int cell, std::int32_t target);
};
