// The settings file beside the saves: a round trip, damaged and missing files, the start language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SettingsStore.h"
#include "platform/Storage.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs SettingsStore in a temporary folder against real files. SetUp resets the global game data,
// points storage and progress at the folder, then loads the player status, whose sound flag stands
// in for a missing music setting. Tests write raw text or change settings, reload, and compare the
// values held in memory with the exact file text.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalGameData::ResetForTests();
    engine::Storage::SetDataFolder(dir.str());
    ProgressStore::SetPaths(dir.str());
    ProgressStore::LoadPlayerStatus();
  }
  void TearDown() override { GlobalGameData::ResetForTests(); }
  // A new process reading the folder.
  void Restart() {
    // Flushing comes first, so that whatever it writes is on disk before Load reads the folder
    // again.
    ProgressStore::Flush();
    SettingsStore::ResetForTests();
    SettingsStore::Load();
  }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // next call; old content is replaced.
  void Write(const std::string& text) { std::ofstream(dir.path() / SettingsStore::kFileName) << text; }
  // A missing file gives an empty string, just as an empty file does, so absence has to be tested
  // with fs::exists.
  std::string Read() {
    std::ifstream in(dir.path() / SettingsStore::kFileName);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  TempFolder dir{"settings"};
};

TEST_F(SettingsStoreTest, EachChangeIsSavedAndReadBackBesideTheUntouchedSaves) {
  SettingsStore::Load();
  EXPECT_FALSE(fs::exists(dir.path() / SettingsStore::kFileName));  // reading writes nothing
  // The save's content before any setting changes, compared again after the restart.
  const auto status = engine::Storage::Read(*GlobalGameData::PlayerStatusDataPath);
  SettingsStore::SetLanguage(Language::English);
  SettingsStore::SetMusic(false);
  SettingsStore::SetVibration(false);
  Restart();
  EXPECT_EQ(Read(), "{\"language\":\"en\",\"music\":false,\"vibration\":false}\n");
  EXPECT_EQ(SettingsStore::Current().language, Language::English);
  EXPECT_EQ(Texts::Current(), Language::English);
  EXPECT_FALSE(SettingsStore::Current().music.value());
  EXPECT_FALSE(SettingsStore::Current().vibration);
  EXPECT_EQ(engine::Storage::Read(*GlobalGameData::PlayerStatusDataPath), status);
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(SettingsStoreTest, AMissingOrDamagedFileGivesTheDefaultsFieldByField) {
  GlobalGameData::PlayerStatus->isSoundOn = false;  // an old player who had switched the sound off
  SettingsStore::SetStartLanguage(Language::English, std::nullopt);
  struct Case {
    const char* file;  // nullptr: no file
    Language language;
    bool music, vibration;
  };
  // Fields fall back one by one: "fr" is not accepted and gives the start language, yet its music
  // value counts; music 1 is not a boolean and gives false from isSoundOn, yet "zh" beside it is
  // read. Text that is not a whole JSON object gives every default.
  const Case cases[] = {
      {nullptr, Language::English, false, true},
      {"", Language::English, false, true},
      {"{\"language\":\"en\",\"mus", Language::English, false, true},
      {"[1, 2]", Language::English, false, true},
      {"\xff\xfe{}", Language::English, false, true},
      {"{\"language\":\"fr\",\"music\":true}", Language::English, true, true},
      {"{\"language\":\"zh\",\"music\":1,\"vibration\":false}", Language::Chinese, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    fs::remove(dir.path() / SettingsStore::kFileName);
    if (c.file) Write(c.file);
    SettingsStore::ResetForTests();
    SettingsStore::SetStartLanguage(Language::English, std::nullopt);
    SettingsStore::Load();
    EXPECT_EQ(SettingsStore::Current().language, c.language);
    // Music is an optional, and an empty one equals neither true nor false, so this also proves
    // that Load filled it.
    EXPECT_EQ(SettingsStore::Current().music, c.music);
    EXPECT_EQ(SettingsStore::Current().vibration, c.vibration);
    EXPECT_EQ(Texts::Current(), c.language);
  }
  // The next change writes a whole file over the damaged one.
  SettingsStore::SetVibration(true);
  Restart();
  EXPECT_EQ(Read(), "{\"language\":\"zh\",\"music\":false,\"vibration\":true}\n");
}

TEST_F(SettingsStoreTest, AForcedLanguageWinsOverTheFileWithoutBeingSaved) {
  Write("{\"language\":\"en\",\"music\":true,\"vibration\":true}");
  SettingsStore::SetStartLanguage(Language::English, Language::Chinese);
  EXPECT_EQ(Texts::Current(), Language::Chinese);  // at once, before anything is read
  SettingsStore::Load();
  EXPECT_EQ(Texts::Current(), Language::Chinese);
  // The text has no final newline, while the store's own output ends with one, so even a rewrite
  // with equal values would show.
  EXPECT_EQ(Read(), "{\"language\":\"en\",\"music\":true,\"vibration\":true}");
}

}  // namespace
