// The registry of the game's scenes by index.
#include "scenes/Scenes.h"

#include "data/SceneIndex.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MenuScene.h"
#include "scenes/PuzzleScene.h"

// Ties each scene index to the function that builds that scene; only function addresses are handed
// over, so nothing is built here.
void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(SceneIndex::MAIN_MENU, &BuildMenuScene);
  engine.RegisterScene(SceneIndex::LEVEL_SELECTION, &BuildLevelSelectionScene);
  engine.RegisterScene(SceneIndex::PUZZLE, &BuildPuzzleScene);
}
