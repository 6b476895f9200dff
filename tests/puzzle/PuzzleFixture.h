// A small headless puzzle scene for the board controller and its counters: the real builders,
// the interface objects the puzzle components and the intro/outro name, and helpers to tap tops.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UI.h"
#include "presentation/IntroOutro.h"
#include "support/SceneFixture.h"

class HeightContorller;
class MoveCounterHandler;
class SkipCounterHandler;

class PuzzleFixture : public SceneFixture {
 protected:
  using Mode = GlobalGameData::TypeOfGame;
  using Stars = LevelSceneControllerRecords::Stars;

  // The level to load; heights and targets in COLUMN_ORDER.
  struct LevelSetup {
    Mode mode = Mode::NORMAL;
    std::int16_t level = 10;  // not a tutorial level, and one whose skip digits show
    std::int16_t levelCount = 20;
    std::vector<std::int32_t> heights = std::vector<std::int32_t>(9, 0);
    std::vector<std::int8_t> targets;  // empty: normal mode targets
    std::vector<std::int32_t> sequence{0, 45, 90, 135, 180, 225, 270, 315};
    std::vector<std::uint8_t> loseStar{10, 15, 20};
  };

  void SetUp() override;

  // Sets the global state for the level, loads the scene and runs its start steps.
  void Load(const LevelSetup& setup);
  // Load, then run the intro until the board takes taps.
  void LoadAndRunIntro(const LevelSetup& setup);
  // Press and release on the top of a cell (its TopEventHandler events).
  void Press(const std::string& tag);
  void Release(const std::string& tag);
  void Tap(const std::string& tag) {
    Press(tag);
    Release(tag);
  }
  // Runs frames until the breath of the last move has re-opened releases.
  void Settle() { engine.RunFrames(15); }
  // Makes `n` moves, each on the highest column: every column then stays between its start's
  // lowest (or -1) and that plus 8 plus the board's sum, so a board whose sum differs from its
  // targets' plays on for as long as asked.
  void PlayMoves(int n);

  HeightContorller& board() const;
  MoveCounterHandler& moves() const;
  SkipCounterHandler& skips() const;
  static std::string TextOf(const std::string& name) { return Get<engine::Text>(name).text; }
  // Heights of the nine cells in COLUMN_ORDER.
  std::vector<std::int32_t> Heights() const;
  // The lost panel's message, or "" while there is none.
  static std::string LostMessage();
  // Writes a progress file with `threes` levels at THREE, one at `extra` stars, then locked ones.
  static void WriteProgress(const std::string& path, int threes, int extra, int locked);

  int gameCompleted = 0;

 private:
  void Build(engine::Scene& s);
};
