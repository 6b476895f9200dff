// A headless engine with the game's scenes, a private data folder and finger-like input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "common/CellMap.h"
#include "tests/support/TempFolder.h"

class HeightContorller;
class MoveCounterHandler;
class SkipCounterHandler;
class IntroOutro;

class PuzzleHarness {
 public:
  using Level = LevelSceneControllerRecords::Level;
  using Mode = GlobalGameData::TypeOfGame;

  // A fresh engine and global state, the source tree's resources and an empty data folder;
  // with a screen size, a headless backend of that size.
  explicit PuzzleHarness(engine::Vec2 screen = {0, 0});
  ~PuzzleHarness();

  // What the menus do before the puzzle: data loaded, mode chosen; then `level` is chosen
  // (a shipped one or one made by the test) and scene 2 loads.
  void Play(Mode mode, const Level& level);
  // The shipped level of that number.
  static Level Shipped(Mode mode, int number);
  // A level made for a test: its number, heights and opening arrows, stars lost at 10, 20, 30.
  static Level Made(std::uint8_t number, std::vector<std::int32_t> columns, std::vector<std::int32_t> sequence);
  // A made-up normal level numbered 2: start heights in COLUMN_ORDER, every arrow at 0 degrees
  // (a tap on "1:1" raises "1:0"), stars lost at 10, 20 and 30 moves.
  static Level Made(std::vector<std::int32_t> columns);

  void Frames(int n) { engine_->RunFrames(n); }
  // Runs frames until `done` holds or `maxFrames` have passed; true when it holds.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // A press over the top of cell `tag` through the camera, and its release in the next frame.
  void Tap(const std::string& tag);
  // A press and release at the centre of a UI button.
  void Click(const std::string& name);

  HeightContorller& board() const;
  MoveCounterHandler& moves() const;
  SkipCounterHandler& skips() const;
  IntroOutro& introOutro() const;
  // The text of an active object, or "" when it is missing.
  std::string TextOf(const std::string& name) const;
  // The angles of the four arrows, current first.
  std::vector<std::int32_t> Arrows() const;
  // The angles known now: the four arrows (current first), then the queue.
  std::vector<std::int32_t> KnownAngles() const;
  // Whether the tops take presses and releases (the intro opened them and no move runs).
  bool TopsOpen() const;
  // The shortest taps that win from `heights` using the arrows `angles` in turn.
  static std::vector<std::string> Solve(const CellMap<std::int32_t>& heights, const CellMap<std::int32_t>& targets,
                                        const std::vector<std::int32_t>& angles);

  const std::filesystem::path& dataDir() const { return dataFolder_.path(); }
  engine::Engine& engine() { return *engine_; }

 private:
  void PressRelease(engine::Vec2 screen);
  TempFolder dataFolder_{"scenario"};
  std::unique_ptr<engine::HeadlessBackend> backend_;
  std::unique_ptr<engine::Engine> engine_;
};
