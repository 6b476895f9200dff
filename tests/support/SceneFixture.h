// Base of the tests that run a headless puzzle scene: the engine, the captured log lines, a
// private data folder and checked lookups in the loaded scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Lookup.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TempFolder.h"

class SceneFixture : public ::testing::Test {
 protected:
  // Fresh global state with a default player status, an empty data folder and the log captured.
  void SetUp() override;
  void TearDown() override;

  // Runs frames until the condition holds; false after `limit` frames.
  bool RunUntil(const std::function<bool()>& done, int limit = 3000) { return RunFramesUntil(engine, done, limit); }

  // Lookups in the loaded scene; a missing object or component is an error naming the object.
  static engine::GameObject& Obj(const std::string& name) { return engine::Named(name); }
  template <class T>
  static T& Get(const std::string& name) {
    return engine::ComponentOn<T>(name);
  }

  engine::Engine engine;
  std::vector<std::string> log;
  TempFolder dataFolder{"scene"};
  std::filesystem::path dataDir = dataFolder.path();
};
