// Set-up and tear-down of the headless scene tests.
#include "support/SceneFixture.h"

#include <memory>

#include "data/GlobalGameData.h"
#include "platform/Log.h"

// Each test starts from reset globals and collects its log lines; TearDown replaces the sink
// because its lambda holds `this`.
void SceneFixture::SetUp() {
  GlobalGameData::ResetForTests();
  GlobalGameData::PlayerStatus = std::make_shared<GlobalGameData::PlayerStatusRecord>();
  engine::Debug::SetSink([this](const std::string& line) { log.push_back(line); });
}

void SceneFixture::TearDown() {
  engine::Debug::SetSink({});
}
