// Column builder: nine cube bodies and 36 side sprites, every object tagged with its cell.
#include "board/ColumnGenerator.h"

#include <string>

#include "data/Constants.h"
#include "data/SceneNames.h"
#include "platform/Lookup.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Collider.h"

namespace {

// The row comes first: r = 2, c = 0 gives "2:0". The same string serves as object tag, name suffix
// and key into sideTextures, so a change of format must reach all of them.
std::string CellTag(int r, int c) { return std::to_string(r) + ":" + std::to_string(c); }

}  // namespace

// The sprites must be in place before this runs, because the second step reads sideTextures for
// every cell. Both steps reuse parent and objectTag as scratch, so neither field means anything to
// the other step.
void ColumnGenerator::OnEnable() {
  GenerateGameColumns();
  GenerateGameColumnSides();
}

// Replaces the whole map. Sprites are looked up only while sides are being built, so a new map
// shows from the next build on.
void ColumnGenerator::setSprites(CellMap<engine::SpritePtr> textures) { sideTextures = std::move(textures); }

// Rows run inside columns, so a body's index is c * 3 + r: the cell r = 1, c = 2 is entry 7.
void ColumnGenerator::GenerateGameColumns() {
  parent = &engine::Named(SceneNames::GameColumns);
  gameColumns.clear();
  gameColumns.reserve(9);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      objectTag = CellTag(r, c);
      engine::GameObject& column = gameObject().scene().CreatePrimitiveCube(SceneNames::Column);
      // The body takes no pointer events: only the tops do.
      if (auto* box = column.GetComponent<engine::BoxCollider>()) column.DestroyComponent(*box);
      if (auto* renderer = column.GetComponent<engine::MeshRenderer>()) {
        renderer->useLightProbes = false;
        renderer->useReflectionProbes = false;
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        renderer->motionVectors = false;
        renderer->dynamicOcclusion = false;
      }
      // Cell 0:0 lands at x = y = -OFFSET; each step of c adds SIZE to x and each step of r adds
      // SIZE to y.
      column.transform.SetPosition({Constants::SIZE * c - Constants::OFFSET, Constants::SIZE * r - Constants::OFFSET,
                                    Constants::DISTANCE});
      column.transform.SetRotation(Constants::ROTATION_X_MINUS90);
      // The 5 stretches the cube along its own y axis, so the rotation set above decides which way
      // the body runs in the world. The 0.001 keeps it a hair narrower than SCALE.
      column.transform.localScale = {Constants::SCALE - 0.001f, 5, Constants::SCALE - 0.001f};
      column.name = SceneNames::Column + objectTag;
      column.tag = objectTag;
      column.transform.SetParent(&parent->transform, true);
      gameColumns.push_back(&column);
    }
  }
}

// Keeps the cell order of the bodies with four entries per cell: r = 1, c = 2 starts at 7 * 4 =
// 28, and its West side is entry 30.
void ColumnGenerator::GenerateGameColumnSides() {
  struct SidePlacement {
    const char* name;
    float x, y;  // offsets before the cell's OFFSET·c / OFFSET·r
    const engine::Quat* rotation;
  };
  // North and South are set apart along y, West and East along x. West borrows the SOUTH distance
  // and East the NORTH one, so those two constants move both pairs.
  const SidePlacement sides[] = {
      {"NorthSide", Constants::PARALLEL_WITH_CUBE_SIDE, Constants::PERPENDICULAR_TO_CUBE_NORTH,
       &Constants::HORIZONTAL_ROTATION},
      {"SouthSide", Constants::PARALLEL_WITH_CUBE_SIDE, Constants::PERPENDICULAR_TO_CUBE_SOUTH,
       &Constants::HORIZONTAL_ROTATION},
      {"WestSide", Constants::PERPENDICULAR_TO_CUBE_SOUTH, Constants::PARALLEL_WITH_CUBE_SIDE,
       &Constants::VERTICAL_ROTATION},
      {"EastSide", Constants::PERPENDICULAR_TO_CUBE_NORTH, Constants::PARALLEL_WITH_CUBE_SIDE,
       &Constants::VERTICAL_ROTATION},
  };
  gameColumnSides.clear();
  gameColumnSides.reserve(36);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      objectTag = CellTag(r, c);
      parent = &engine::Named(SceneNames::ColumnSides + objectTag);
      for (const SidePlacement& s : sides) {
        side = &gameObject().scene().Create(s.name + objectTag);
        // Sides step by OFFSET from cell to cell while bodies step by SIZE, so changing one
        // constant alone shifts the two sets against each other.
        side->transform.SetPosition(
            {s.x + Constants::OFFSET * c, s.y + Constants::OFFSET * r, Constants::SPRITE_POSITION_Z});
        side->transform.SetRotation(*s.rotation);
        side->transform.localScale = Constants::SPRITE_SCALE;
        side->tag = objectTag;
        auto& renderer = side->AddComponent<engine::SpriteRenderer>();
        // One sprite per cell, shared by its four sides.
        renderer.sprite = sideTextures.at(objectTag);
        renderer.color = SIDE_TARGET_COLOR;
        renderer.sortingOrder = 25;
        side->transform.SetParent(&parent->transform, true);
        gameColumnSides.push_back(side);
      }
    }
  }
}
