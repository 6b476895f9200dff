// Set-up and tear-down of the headless scene tests.
#include "support/SceneFixture.h"

#include <unistd.h>

#include <memory>

#include "data/GlobalGameData.h"
#include "platform/Log.h"

bool RunFramesUntil(engine::Engine& eng, const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    eng.Frame();
  }
  return done();
}

void SceneFixture::SetUp() {
  GlobalGameData::ResetForTests();
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  char pattern[] = "/tmp/pillars-scene-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr) << "no temporary data folder";
  dataDir = made;
  engine::Debug::SetSink([this](const std::string& line) { log.push_back(line); });
}

void SceneFixture::TearDown() {
  engine::Debug::SetSink({});
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
}
