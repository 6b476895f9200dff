// Main menu: the files of a first run, the star count, the freestyle gate, the mode buttons,
// the sound, music, vibration and language switches, the credits, the back key and a broken catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "MenuFixture.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "data/SettingsStore.h"
#include "data/Vibration.h"
#include "menus/MenuSceneController.h"
#include "platform/Haptics.h"
#include "platform/Resources.h"
#include "common/Utils.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

constexpr Color kLockedLook = Color::Bytes(175, 175, 175, 125);

class MenuSceneControllerTest : public MenuFixture {
 protected:
  // Loads the main menu and waits until its curtain is up.
  MenuSceneController& OpenMenu() {
    engine().LoadScene(0);
    PassFade();
    return On<MenuSceneController>("MenuSceneController");
  }
  // The status file as saved.
  GlobalGameData::PlayerStatusRecord SavedStatus() {
    const auto kept = GlobalGameData::PlayerStatus;
    ProgressStore::LoadPlayerStatus();
    GlobalGameData::PlayerStatusRecord saved = *GlobalGameData::PlayerStatus;
    GlobalGameData::PlayerStatus = kept;
    return saved;
  }
};

TEST_F(MenuSceneControllerTest, FirstRunCreatesTheFilesAndKeepsFreestyleLocked) {
  MenuSceneController& menu = OpenMenu();
  for (const char* file : {"normal_levels.player", "freestyle_levels.player", "player_status.player"})
    EXPECT_TRUE(fs::exists(dataDir() / file)) << file;
  EXPECT_EQ(TextOf("StarCountText"), "0");
  EXPECT_EQ(menu.starCount, 0);
  EXPECT_EQ(GlobalGameData::Page, 1);
  EXPECT_EQ(GlobalGameData::NormalPlayerDataList->playerData.size(), 150u);
  EXPECT_EQ(GlobalGameData::NormalPlayerDataList->playerData[1].stars, Stars::MINUS);
  EXPECT_TRUE(GlobalGameData::PlayerStatus->isSoundOn);
  EXPECT_EQ(GlobalGameData::PlayerStatus->skips, 1);
  EXPECT_EQ(On<engine::Image>("FreestyleFrame").color, kLockedLook);
  EXPECT_EQ(On<engine::Image>("GameMode2").color, kLockedLook);
  for (const char* name : {"StarLimitText", "StarLimitStar", "Lock"}) EXPECT_TRUE(Shown(name)) << name;
  EXPECT_FALSE(menu.AudioX->gameObject().activeSelf());
  EXPECT_TRUE(menu.sceneMusic->isPlaying());

  // The locked button does nothing: no fade, no sound, no change of mode.
  Click("GameMode2");
  Frames(40);
  EXPECT_EQ(engine().scene().index(), 0);
  EXPECT_EQ(On<engine::Image>("SceneChanger").color, Color::Clear());
  EXPECT_EQ(GlobalGameData::GameType, Mode::NORMAL);
  EXPECT_FALSE(GlobalGameData::BackgroundName.has_value());
}

// The lock notice follows the normal stars alone, the button itself the stars of both modes.
TEST_F(MenuSceneControllerTest, FreestyleGate) {
  struct Case {
    int normal, freestyle;
    bool lookLocked, opens;
  };
  for (Case c : {Case{89, 0, true, false}, Case{90, 0, false, true}, Case{60, 30, true, true}, Case{0, 90, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.normal << " normal, " << c.freestyle << " freestyle stars");
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
    if (c.normal) SeedStars(Mode::NORMAL, c.normal);
    if (c.freestyle) SeedStars(Mode::FREESTYLE, c.freestyle);
    MenuSceneController& menu = OpenMenu();
    EXPECT_EQ(menu.starCount, c.normal + c.freestyle);
    EXPECT_EQ(TextOf("StarCountText"), std::to_string(c.normal + c.freestyle));
    EXPECT_EQ(Shown("Lock"), c.lookLocked);
    EXPECT_EQ(Shown("StarLimitText"), c.lookLocked);
    EXPECT_EQ(On<engine::Image>("GameMode2").color == kLockedLook, c.lookLocked);
    Click("GameMode2");
    PassFade();
    EXPECT_EQ(engine().scene().index(), c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_EQ(GlobalGameData::GameType, Mode::FREESTYLE);
      EXPECT_EQ(GlobalGameData::ActualLevelCount, std::int16_t(GlobalGameData::FreestyleLevelList->levels.size()));
      EXPECT_EQ(GlobalGameData::BackgroundName, "201_lic");
    }
  }
}

TEST_F(MenuSceneControllerTest, NormalButtonChoosesTheModeAndFadesToTheLevels) {
  OpenMenu();
  GlobalGameData::GameType = Mode::FREESTYLE;  // as left by an earlier visit
  Click("GameMode1");
  EXPECT_EQ(GlobalGameData::GameType, Mode::NORMAL);
  EXPECT_EQ(GlobalGameData::ActualLevelCount, std::int16_t(GlobalGameData::NormalLevelList->levels.size()));
  EXPECT_EQ(GlobalGameData::BackgroundName, "101_lic");
  EXPECT_EQ(engine().scene().index(), 0);
  PassFade();
  EXPECT_EQ(engine().scene().index(), 1);
}

// The sound button switches the effects alone, the music button the music alone; both are kept.
TEST_F(MenuSceneControllerTest, SoundAndMusicSwitchApartAndAreKept) {
  MenuSceneController* menu = &OpenMenu();
  Click("AudioButton");
  EXPECT_TRUE(menu->sceneMusic->isPlaying());
  EXPECT_TRUE(menu->AudioX->gameObject().activeSelf());
  EXPECT_FALSE(menu->MusicX->gameObject().activeSelf());
  EXPECT_FALSE(SavedStatus().isSoundOn);

  // Remembered at the next start; the credits click is silent, the music plays.
  menu = &OpenMenu();
  EXPECT_TRUE(menu->sceneMusic->isPlaying());
  EXPECT_TRUE(menu->AudioX->gameObject().activeSelf());
  Click("CreditsButton");
  EXPECT_FALSE(menu->buttonSoundEffect1->isPlaying());

  Click("MusicButton");
  EXPECT_FALSE(menu->sceneMusic->isPlaying());
  EXPECT_TRUE(menu->MusicX->gameObject().activeSelf());
  Click("AudioButton");
  EXPECT_FALSE(menu->sceneMusic->isPlaying());
  EXPECT_FALSE(menu->AudioX->gameObject().activeSelf());
  EXPECT_TRUE(SavedStatus().isSoundOn);
  Click("CreditsButton");
  EXPECT_TRUE(menu->buttonSoundEffect1->isPlaying());

  // The music switch lives in the settings file, not in the status file.
  ProgressStore::Flush();
  SettingsStore::ResetForTests();
  menu = &OpenMenu();
  EXPECT_FALSE(menu->sceneMusic->isPlaying());
  EXPECT_TRUE(menu->MusicX->gameObject().activeSelf());
  EXPECT_FALSE(SettingsStore::Current().music.value());
}

// Before the music had a switch of its own, the sound switch silenced it too: a player who had
// switched the sound off keeps a silent menu.
TEST_F(MenuSceneControllerTest, WithoutSettingsTheMusicFollowsTheSavedSoundSwitch) {
  OpenMenu();
  Click("AudioButton");
  ProgressStore::Flush();
  fs::remove(dataDir() / "settings.json");
  SettingsStore::ResetForTests();
  MenuSceneController& menu = OpenMenu();
  EXPECT_FALSE(menu.sceneMusic->isPlaying());
  EXPECT_TRUE(menu.MusicX->gameObject().activeSelf());
}

// The globe switches every text of the menu at once, and the choice is kept.
TEST_F(MenuSceneControllerTest, TheLanguageButtonSwitchesTheTextsAndIsKept) {
  OpenMenu();
  EXPECT_EQ(TextOf("GameMode1Title"), "普通模式");
  Click("LanguageButton");
  Frames(1);
  EXPECT_EQ(TextOf("GameMode1Title"), "Classic");
  EXPECT_EQ(TextOf("CreditsText"), "Credits");
  ProgressStore::Flush();
  SettingsStore::ResetForTests();
  OpenMenu();
  EXPECT_EQ(Texts::Current(), Language::English);
  EXPECT_EQ(TextOf("AudioText"), "Sound");
  Click("LanguageButton");
  Frames(1);
  EXPECT_EQ(TextOf("AudioText"), "音效");
}

// The vibration switch is offered only where the device vibrates, and a switch on is felt.
TEST_F(MenuSceneControllerTest, TheVibrationSwitchShowsOnlyWhereTheDeviceVibrates) {
  OpenMenu();
  EXPECT_FALSE(Shown("VibrationButton"));
  std::vector<int> felt;
  engine::Haptics::Install([&felt](int ms) { felt.push_back(ms); });
  MenuSceneController& menu = OpenMenu();
  ASSERT_TRUE(Shown("VibrationButton"));
  Click("VibrationButton");
  EXPECT_TRUE(menu.VibrationX->gameObject().activeSelf());
  EXPECT_TRUE(felt.empty());
  Click("VibrationButton");
  EXPECT_FALSE(menu.VibrationX->gameObject().activeSelf());
  EXPECT_EQ(felt, std::vector<int>{Vibration::TAP_MS});
  engine::Haptics::Install(nullptr);
}

// A win that could not be saved stays in the game, and a notice says so until a save succeeds.
TEST_F(MenuSceneControllerTest, AFailedSaveIsShownAndTheMenuKeepsTheUnsavedWin) {
  ProgressStore::ForgetFailedSavesForTests();
  OpenMenu();
  EXPECT_FALSE(Shown("SaveNoticePanel"));
  const std::filesystem::path folder = dataDir(), aside = folder.string() + "-moved";
  std::filesystem::rename(folder, aside);
  std::ofstream(folder) << "not a folder";
  GlobalGameData::GameType = Mode::NORMAL;
  GlobalGameData::Level = 1;
  GlobalGameData::ActualLevelCount = 150;
  ProgressStore::RecordWin(9, 3);

  OpenMenu();  // back in the menu: the files are not read over the win
  EXPECT_EQ(TextOf("StarCountText"), "3");
  ASSERT_TRUE(Shown("SaveNoticePanel"));
  EXPECT_EQ(TextOf("SaveNoticeText"), "进度未能保存：无法打开存档文件夹");

  std::filesystem::remove(folder);
  std::filesystem::rename(aside, folder);
  Click("AudioButton");  // the next change saves the win too
  ProgressStore::Flush();
  Frames(1);
  EXPECT_FALSE(Shown("SaveNoticePanel"));
  GlobalGameData::NormalPlayerDataList.reset();
  OpenMenu();
  EXPECT_EQ(TextOf("StarCountText"), "3");
}

TEST_F(MenuSceneControllerTest, CreditsButtonShowsAndHidesThePanel) {
  OpenMenu();
  const char* parts[] = {"CreditsHighlight", "CreatedByText", "MusicByText"};
  for (const char* p : parts) EXPECT_FALSE(Shown(p)) << p;
  Click("CreditsButton");
  for (const char* p : parts) EXPECT_TRUE(Shown(p)) << p;
  Click("CreditsButton");
  for (const char* p : parts) EXPECT_FALSE(Shown(p)) << p;
}

// The rate-us text waits 3 s, then pulses: up towards white until 0.99, down towards clear
// until 0.3 (multiplier 2, a step each 0.02 s, the bound read before each step), a 0.3 s rest.
TEST_F(MenuSceneControllerTest, RateUsTextPulses) {
  engine().LoadScene(0);
  engine::Text& text = *On<MenuSceneController>("MenuSceneController").rateUsText;
  std::vector<float> expected;
  float a = text.color.a;
  for (int frame = 1; frame <= 90; ++frame) expected.push_back(a);  // the start step's 3 s wait
  auto step = [&a](Color to) { a = Utils::Step(Color{1, 1, 1, a}, to, 2).a; };
  while (expected.size() < 500) {
    for (float reference = a; reference < 0.99f;) {
      reference = a;
      step(Color::White());
      expected.push_back(a);
    }
    for (float reference = a; reference > 0.3f;) {
      reference = a;
      step(Color::Clear());
      expected.push_back(a);
    }
    for (int rest = 0; rest < 9; ++rest) expected.push_back(a);  // the last step's wait ran into the rest
  }
  for (std::size_t frame = 0; frame < 500; ++frame) {
    engine().Frame();
    ASSERT_FLOAT_EQ(text.color.a, expected[frame]) << "frame " << frame + 1;
  }
}

TEST_F(MenuSceneControllerTest, BackKeyQuits) {
  OpenMenu();
  EXPECT_FALSE(engine().quitRequested());
  engine().injectedInput().escapeDown = true;
  Frames(1);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MenuSceneControllerTest, BrokenCatalogueStopsTheGameWithItsMessage) {
  const fs::path root = dataDir() / "resources";
  fs::create_directories(root / "Levels");
  fs::copy_file(PILLARS_SOURCE_DIR "/resources/Levels/freestyle_levels.json", root / "Levels/freestyle_levels.json");
  std::ofstream(root / "Levels/normal_levels.json") << R"({"levels": [{"levelNumber": 2}]})";
  engine::Resources::SetRoot(root.string());
  engine().LoadScene(0);
  try {
    Frames(1);
    FAIL() << "the menu started with a broken catalogue";
  } catch (const CatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("normal_levels"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dataDir() / "normal_levels.player"));
}

}  // namespace
