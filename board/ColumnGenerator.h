// Builds the nine column bodies of the board and the four side sprites of each column.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "common/CellMap.h"

class ColumnGenerator : public engine::Component {
 public:
  engine::GameObject* parent = nullptr;  // working: where the objects being built go
  engine::GameObject* side = nullptr;    // working: the side being built
  std::string objectTag;                 // working: the cell being built
  CellMap<engine::SpritePtr> sideTextures;  // side sprite of every cell, set before the build
  std::vector<engine::GameObject*> gameColumns;      // nine bodies in build order
  std::vector<engine::GameObject*> gameColumnSides;  // 36 sides in build order, four per cell
  static constexpr engine::Color SIDE_TARGET_COLOR = engine::Color::Bytes(100, 100, 100, 255);

  // Builds the columns, then their sides.
  void OnEnable() override;
  // The nine bodies under "GameColumns": cubes without a collider.
  void GenerateGameColumns();
  // North, South, West and East sprites of every cell under "ColumnSides" + tag.
  void GenerateGameColumnSides();

 private:
  void setSprites(CellMap<engine::SpritePtr> textures);
};
