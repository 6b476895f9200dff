// Top builder: frame, number, texture, top shadow and number shadow of every cell.
#include "board/TopGenerator.h"

#include <string>

#include "data/Constants.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/TopEventHandler.h"

namespace {

// Lays out the nine cells of a 3 by 3 board as five layers of sprite objects, one pass per layer
// when the component is enabled. Each pass runs through one template that creates, places and tags
// an object, then hands it to a lambda for that layer's sprite, colour and order. The lambdas
// learn the current cell from the shared objectTag member, so it is set before they run. The
// texture map must be filled first, since a cell absent from it makes the lookup throw.
std::string CellTag(int r, int c) { return std::to_string(r) + ":" + std::to_string(c); }

constexpr engine::Color TRANSPARENT_BLACK{0, 0, 0, 0};

}  // namespace

void TopGenerator::OnEnable() {
  GenerateTopFrame();
  GenerateTopNumber();
  GenerateTopTexture();
  GenerateTopShadow();
  GenerateTopNumberShadow();
}

// Replaces the whole map; tops already built are not redressed, so call it before the component is
// enabled.
void TopGenerator::setSprites(CellMap<engine::SpritePtr> textures) { topTextures = std::move(textures); }

// One top object per cell under the parent named `stem`; `dress` sets its renderer and extras.
template <class Dress>
static void BuildTops(TopGenerator& g, const std::string& stem, float z, engine::Vec3 scale,
                      std::vector<engine::GameObject*>& list, Dress dress) {
  // The stem names both the parent and its children: TopFrame holds TopFrame0:0 to TopFrame2:2.
  g.parent = &engine::Named(stem);
  // Columns form the outer loop, so a list runs 0:0, 1:0, 2:0, 0:1 and so on; the cell r:c sits at
  // index c * 3 + r, which puts 2:1 at 5.
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      g.objectTag = CellTag(r, c);
      g.top = &g.gameObject().scene().Create(stem + g.objectTag);
      // The column drives x and the row drives y: cell 2:0 lands at x -2.2, y 2.2.
      g.top->transform.SetPosition(
          {Constants::SIZE * c - Constants::OFFSET, Constants::SIZE * r - Constants::OFFSET, z});
      g.top->transform.localScale = scale;
      g.top->tag = g.objectTag;
      dress(*g.top, g.top->AddComponent<engine::SpriteRenderer>());
      g.top->transform.SetParent(&g.parent->transform, true);
      list.push_back(g.top);
    }
  }
}

void TopGenerator::GenerateTopFrame() {
  BuildTops(*this, Constants::TOP_FRAME_S, 0.01f, {Constants::SCALE_TOP, Constants::SCALE_TOP, Constants::UNIT_VALUE},
            topFrameList, [this](engine::GameObject& obj, engine::SpriteRenderer& sr) {
              sr.sprite = frame;
              sr.color = Constants::TRANSPARENT_LIGHT;
              // The highest order of the five layers, above the numbers at 50 and the textures and
              // shadows at 25.
              sr.sortingOrder = 150;
              obj.AddComponent<engine::MeshCollider>().sharedMesh = MeshGenerator(Constants::SIZE * 0.5f, objectTag);
              obj.AddComponent<TopEventHandler>().Tag = objectTag;
            });
}

void TopGenerator::GenerateTopNumber() {
  BuildTops(*this, Constants::TOP_NUMBER_S, -0.01f, {0.35f, 0.42f, Constants::UNIT_VALUE}, topNumberList,
            [](engine::GameObject&, engine::SpriteRenderer& sr) {
              sr.color = Constants::TRANSPARENT_LIGHT;
              sr.sortingOrder = 50;
            });
}

void TopGenerator::GenerateTopTexture() {
  BuildTops(*this, Constants::TOP_TEXTURE_S, Constants::TOP_NUMBER_OFFSET, {1, 1, 1}, topTextureList,
            [this](engine::GameObject&, engine::SpriteRenderer& sr) {
              // Throws out_of_range when the map has no texture for this cell.
              sr.sprite = topTextures.at(objectTag);
              sr.sortingOrder = 25;
            });
}

void TopGenerator::GenerateTopShadow() {
  // Shares the texture's sprite and sorting order, so z sets them apart: 0.0195 is 0.0005 nearer
  // the camera than the texture's 0.02.
  BuildTops(*this, Constants::TOP_SHADOW_S, 0.0195f, {1, 1, 1}, topShadowList,
            [this](engine::GameObject&, engine::SpriteRenderer& sr) {
              sr.sprite = topTextures.at(objectTag);
              // A black tint turns the sprite into its own silhouette, and zero alpha keeps it
              // unseen until something raises it.
              sr.color = TRANSPARENT_BLACK;
              sr.sortingOrder = 25;
            });
}

void TopGenerator::GenerateTopNumberShadow() {
  BuildTops(*this, Constants::TOP_NUMBER_SHADOW_S, 0.0195f, {0.4f, 0.4f, 0.4f}, topNumberShadowList,
            [this](engine::GameObject&, engine::SpriteRenderer& sr) {
              sr.sprite = tobNumberShadow;
              sr.color = TRANSPARENT_BLACK;
              sr.sortingOrder = 25;
            });
}

engine::MeshPtr TopGenerator::MeshGenerator(float size, const std::string& tag) {
  engine::Scene& scene = engine::Engine::Current().scene();
  // A short-lived holder of the new mesh; the mesh outlives it.
  engine::GameObject& holder = scene.Create("Quad" + tag);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = {{-size, -size, 0}, {size, -size, 0}, {-size, size, 0}, {size, size, 0}};
  // Both triangles run clockwise as seen from -z with x to the right and y up, which agrees with
  // the -z normals.
  mesh->triangles = {0, 2, 1, 2, 3, 1};
  mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  holder.AddComponent<engine::MeshFilter>().mesh = mesh;
  engine::MeshPtr taken = holder.GetComponent<engine::MeshFilter>()->mesh;
  scene.Destroy(holder);
  return taken;
}
