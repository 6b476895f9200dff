// The game's scenes on a headless engine with the source tree's resources, an empty data
// folder, pointer clicks and touches, and saved progress made to order.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/GlobalGameData.h"
#include "platform/Engine.h"
#include "platform/Lookup.h"
#include "platform/UI.h"
#include "tests/support/TempFolder.h"

class MenuFixture : public ::testing::Test {
 protected:
  using Mode = GlobalGameData::TypeOfGame;
  using Level = LevelSceneControllerRecords::Level;
  using Stars = LevelSceneControllerRecords::Stars;

  MenuFixture();
  ~MenuFixture() override;

  void Frames(int n) { engine_->RunFrames(n); }
  // Frames until the 33-frame fade of a scene that just loaded or is leaving has ended.
  void PassFade() { Frames(34); }
  // A press and a release at the centre of a UI button, through the pointer.
  void Click(const std::string& name);
  // One finger (or `fingers` fingers) from `from` to `to`, in screen pixels, over three frames.
  void SwipeTouch(engine::Vec2 from, engine::Vec2 to, int fingers = 1);

  // Saves progress before the menu starts: levels 1, 2, ... won with 3 stars each until
  // `stars` are reached (the last one with the rest); the next level is unlocked.
  void SeedStars(Mode mode, int stars);

  // A catalogue of `count` levels numbered 1 .. count, with progress whose first `open`
  // entries are playable, straight into the global state (no files), and page `page`.
  static void UseCatalogue(int count, int open, int page);

  template <class T>
  static T& On(const std::string& name) {
    return engine::ComponentOn<T>(name);
  }
  static std::string TextOf(const std::string& name) { return On<engine::Text>(name).text; }
  static bool Shown(const std::string& name) { return engine::Find(name) != nullptr; }

  engine::Engine& engine() { return *engine_; }
  const std::filesystem::path& dataDir() const { return dataFolder_.path(); }

 private:
  TempFolder dataFolder_{"menus"};
  std::unique_ptr<engine::Engine> engine_;
};
