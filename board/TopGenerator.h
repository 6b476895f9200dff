// Builds the five top objects of every cell: frame (with its tap collider), number, texture, shadows.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/Sprite.h"
#include "common/CellMap.h"

class TopGenerator : public engine::Component {
 public:
  engine::GameObject* parent = nullptr;  // working: parent of the objects being built
  std::string objectTag;                 // working: the cell being built
  engine::GameObject* top = nullptr;     // working: the object being built
  engine::SpritePtr frame;               // shared by the nine frames (scene)
  CellMap<engine::SpritePtr> topTextures;  // top texture of every cell, set before the build
  engine::SpritePtr tobNumberShadow;     // shared by the nine number shadows (scene)
  std::vector<engine::GameObject*> topFrameList, topNumberList, topTextureList, topShadowList,
      topNumberShadowList;

  // Builds frames, numbers, textures, top shadows and number shadows, in that order.
  void OnEnable() override;
  void GenerateTopFrame();
  void GenerateTopNumber();
  void GenerateTopTexture();
  void GenerateTopShadow();
  void GenerateTopNumberShadow();

  // The collider square of half-width `size` in the x-y plane, facing -z.
  static engine::MeshPtr MeshGenerator(float size, const std::string& tag);
  void setSprites(CellMap<engine::SpritePtr> textures);
};
