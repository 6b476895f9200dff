// The puzzle board's content: "MainController", background, drop shadow, column and top builders, effects.
#include <algorithm>
#include <memory>
#include <string>

#include "data/Constants.h"
#include "data/SceneNames.h"
#include "platform/Mesh.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/HeightContorller.h"
#include "puzzle/LevelLoader.h"
#include "puzzle/MoveCounterHandler.h"
#include "puzzle/SkipCounterHandler.h"
#include "board/ColumnGenerator.h"
#include "board/TopGenerator.h"
#include "board/TopTargets.h"
#include "scenes/Art.h"
#include "scenes/PuzzleParts.h"

namespace puzzle_scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// Centre of a cell in the board plane.
Vec3 CellCentre(const std::string& tag, float z) {
  const int r = tag[0] - '0', c = tag[2] - '0';
  return {Constants::SIZE * float(c) - Constants::OFFSET, Constants::SIZE * float(r) - Constants::OFFSET, z};
}

// The ground: the built board lies just behind it and rises through it in the intro; the
// outro sinks the board back behind it. An opaque plane, so that it hides what lies below.
constexpr float kGroundDepth = -0.05f;
constexpr float kGroundHalfSize = 60;
constexpr float kBackgroundScale = 2.5f;

// A square facing -z (towards the camera), centred on the origin.
engine::MeshPtr GroundMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  const float s = kGroundHalfSize;
  mesh->vertices = {{-s, -s, 0}, {s, -s, 0}, {-s, s, 0}, {s, s, 0}};
  mesh->triangles = {0, 2, 1, 2, 3, 1};
  mesh->normals.assign(4, {0, 0, -1});
  mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  return mesh;
}

}  // namespace

HeightContorller& BuildMainController(engine::Scene& scene) {
  // The level loader runs inside the board controller's Awake, so it comes first; the
  // builders on "Columns" and "Tops" are created later and therefore enabled later.
  GameObject& main = scene.Create(SceneNames::MainController);
  main.AddComponent<LevelLoader>();
  HeightContorller& controller = main.AddComponent<HeightContorller>();
  main.AddComponent<MoveCounterHandler>();
  main.AddComponent<SkipCounterHandler>();
  controller.numberSprites = Art::NumberSprites();
  // Any of them may show after a move.
  scene.Preload(controller.numberSprites);
  controller.levelFailedClip = Art::Clip("Audio/level_failed");
  controller.skipClip = Art::Clip("Audio/skip");
  return controller;
}

void BuildBoard(engine::Scene& scene, engine::Color groundColor) {
  GameObject& ground = scene.Create("Ground");
  ground.transform.localPosition = {0, 0, kGroundDepth};
  ground.AddComponent<engine::MeshFilter>().mesh = GroundMesh();
  auto& groundRenderer = ground.AddComponent<engine::MeshRenderer>();
  groundRenderer.color = groundColor;
  groundRenderer.castShadows = groundRenderer.receiveShadows = false;

  // Drawn on the ground; the level loader gives it its sprite, tiled drawing and size. Scaled
  // up so that its 28 x 33 reach past every edge of a landscape window and of the side view.
  GameObject& background = scene.Create(SceneNames::Background);
  background.transform.localPosition = {0, 0, kGroundDepth - 0.01f};
  background.transform.localScale = {kBackgroundScale, kBackgroundScale, 1};
  background.AddComponent<engine::SpriteRenderer>().sortingOrder = -100;

  // A soft dark square under the board, faded in by the intro and out by the outro.
  GameObject& shadow = scene.Create(SceneNames::Shadow);
  auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
  shadowRenderer.sprite = Art::Sprite("UI/Highlight", 256);
  shadowRenderer.color = Color::Clear();
  shadowRenderer.sortingOrder = -50;
  const engine::Vec2 drawn = shadowRenderer.sprite->WorldSize();
  shadow.transform.localPosition = {0.3f, -0.3f, kGroundDepth - 0.02f};
  shadow.transform.localScale = {8.2f / std::max(0.01f, drawn.x), 8.2f / std::max(0.01f, drawn.y), 1};

  GameObject& columns = scene.Create(SceneNames::Columns);
  columns.AddComponent<ColumnGenerator>();
  scene.Create(SceneNames::GameColumns, &columns);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      scene.Create(SceneNames::ColumnSides + std::to_string(r) + ":" + std::to_string(c), &columns);

  GameObject& tops = scene.Create(SceneNames::Tops);
  TopGenerator& generator = tops.AddComponent<TopGenerator>();
  generator.frame = Art::Sprite("Sprites/TopFrame", 220);
  generator.tobNumberShadow = Art::Sprite("Sprites/NumberShadow", 200);
  for (const std::string* name : {&Constants::TOP_FRAME_S, &Constants::TOP_NUMBER_S, &Constants::TOP_TEXTURE_S,
                                  &Constants::TOP_SHADOW_S, &Constants::TOP_NUMBER_SHADOW_S})
    scene.Create(*name, &tops);

  // The targets on the tops, after the tops so that it finds them.
  auto& targets = scene.Create("TopTargets", &tops).AddComponent<TopTargets>();
  targets.plate = Art::Sprite("UI/Panel", 256);
  targets.ring = generator.frame;
  targets.numberSprites = Art::NumberSprites();
}

Effects BuildEffects(engine::Scene& scene) {
  Effects fx;
  engine::SpritePtr dot = Art::Sprite("Sprites/Particle", 64);
  // Hint effects are not tagged with their cell: the intro and outro move every tagged object,
  // while a raise places its hint itself.
  GameObject& hints = scene.Create("HintParticles");
  for (std::size_t i = 0; i < Constants::HINT_ORDER.size(); ++i) {
    GameObject& obj = scene.Create("HintParticle" + Constants::HINT_ORDER[i], &hints);
    obj.transform.localPosition = CellCentre(Constants::HINT_ORDER[i], -2.2f);
    auto& ps = obj.AddComponent<engine::ParticleSystem>();
    ps.emissionEnabled = false;  // a play is one burst
    ps.burst = 14;
    ps.lifetime = 0.6f;
    ps.speed = 2.5f;
    ps.spread = 0.6f;
    ps.startSize = 0.22f;
    ps.startColor = Color::Bytes(255, 235, 190, 230);
    ps.endColor = Color::Bytes(255, 200, 120, 0);
    ps.sprite = dot;
    fx.hints[i] = &ps;
  }

  // The win effect plays from the start with its emission off; the outro switches emission.
  GameObject& won = scene.Create("GameWonParticles");
  won.transform.localPosition = {0, 0, -3};
  auto& ps = won.AddComponent<engine::ParticleSystem>();
  ps.emissionEnabled = false;
  ps.rate = 160;
  ps.lifetime = 1.2f;
  ps.speed = 6;
  ps.spread = 1;
  ps.gravity = 3;
  ps.startSize = 0.3f;
  ps.startColor = Color::Bytes(255, 230, 170, 255);
  ps.endColor = Color::Bytes(255, 180, 90, 0);
  ps.sprite = dot;
  ps.Play();
  fx.gameWon = &ps;
  return fx;
}

}  // namespace puzzle_scene
