// A small puzzle scene for the intro and outro: the board builders, the board controller with its
// level loader and counters (which starts the intro), the interface objects that the two routines
// name and the result panel template.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ColumnGenerator.h"
#include "board/IconController.h"
#include "board/TopGenerator.h"
#include "data/Constants.h"
#include "data/GlobalGameData.h"
#include "menus/MapController.h"
#include "menus/SceneChanger.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "presentation/IntroOutro.h"
#include "puzzle/ExtendedGameObject.h"
#include "puzzle/HeightContorller.h"
#include "support/SceneFixture.h"

class IntroOutroFixture : public SceneFixture {
 protected:
  using Mode = GlobalGameData::TypeOfGame;

  void SetUp() override;

  // Loads the scene for a level: heights and targets in COLUMN_ORDER (no targets: normal mode).
  void Load(Mode mode, std::int16_t level, std::vector<std::int32_t> heights,
            std::optional<std::vector<std::int8_t>> targets = std::nullopt);
  // Starts the outro as the board controller does after a win.
  void StartOutro(std::int32_t starsEarnedAlready);
  // Moves that leave `stars` of the three (the level's thresholds are moves 1, 2, 3).
  void EarnStars(int stars);
  // Progress files in the data folder holding `normalStars` stars over both modes.
  void WriteProgress(int normalStars);
  // Runs the intro that the board controller started until it has finished.
  void RunIntro();

  // `steps` ramp steps of multiplier m from `from` towards `to`.
  static engine::Color Ramped(engine::Color from, engine::Color to, int m, int steps);
  // The iterations of a fade loop that steps `from` towards `to` with multiplier m until
  // `done` holds for the opacity after a step.
  static int FadeSteps(engine::Color from, engine::Color to, int m, const std::function<bool(float)>& done);

  // Lookups in the loaded scene.
  static engine::Color ColorOf(const std::string& name) { return Get<engine::Graphic>(name).color; }
  static engine::SpriteRenderer& Renderer(engine::GameObject* obj) { return *obj->GetComponent<engine::SpriteRenderer>(); }
  static std::vector<std::string> NamesOf(const std::vector<engine::Graphic*>& list);
  // The top object of a cell ("TopNumber", "1:1").
  static engine::GameObject& Top(const std::string& stem, const std::string& tag) { return Obj(stem + tag); }

  std::vector<engine::SpritePtr> numberSprites;
  IntroOutro* io = nullptr;
  HeightContorller* board = nullptr;
  // Copies of what the board controller keeps, and every board object's z before the intro.
  std::map<std::string, float> startZ;
  std::vector<ExtendedGameObject> extendedGoList;
  std::vector<engine::GameObject*> topNumbers, topFrames, topShadows, topNumberShadows;
  CellMap<std::int32_t> columnHeights, targetHeights;
  int outroFinished = 0;

 private:
  void Build(engine::Scene& s);
  // The scene part that the fixture's helper for the board controller's object supplies.
  void BuildMainController(engine::Scene& s);
};
