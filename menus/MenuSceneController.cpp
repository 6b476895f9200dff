// The main menu: game data on start, star count, freestyle gate, sound switch, credits, rate-us.
#include "menus/MenuSceneController.h"

#include <stdexcept>
#include <string>

#include "common/FadeUntil.h"
#include "data/GlobalGameData.h"
#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "data/SceneIndex.h"
#include "data/SceneNames.h"
#include "data/SettingsStore.h"
#include "data/Vibration.h"
#include "menus/BriefNotice.h"
#include "menus/SceneChanger.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Lookup.h"
#include "platform/Scene.h"
#include "platform/Storage.h"

namespace {

// The freestyle button's frame and image while the mode is locked.
constexpr engine::Color LOCKED_MODE_COLOR = engine::Color::Bytes(175, 175, 175, 125);

}  // namespace

// Runs the main menu: Start fills the global game state from storage, and the button handlers
// change that state, then fade to the level selection or redraw the switch crosses. The order in
// Start matters: SetPaths comes before the progress is read, and status and settings are loaded
// before ShowSwitches and the music test, which depend on them. The mode buttons set the mode, the
// level count and the background before they ask SceneChanger to fade.
void MenuSceneController::Start() {
  const std::string& folder = engine::Storage::DataFolder();
  // Without the folder every save fails (and says so in the log); the menu still works.
  if (const std::string why = engine::Storage::PrepareFolder(folder); !why.empty())
    engine::Debug::Log("pillars: the data folder cannot take saves: " + why);
  ProgressStore::SetPaths(folder);
  LoadLevels();
  LoadPlayerData();
  LoadPlayerStatus();
  SettingsStore::Load();
  // Each start of the menu puts the level selection back to its first page.
  GlobalGameData::Page = 1;
  ShowSwitches();
  if (GlobalGameData::IsMusicOn())
    sceneMusic->Play();
  else
    sceneMusic->Stop();
  StartRoutine(RateUsPulse());
}

void MenuSceneController::Update() {
  if (engine::Input::GetEscapeDown()) engine::Application::Quit();
}

void MenuSceneController::OnNormalClicked() {
  GlobalGameData::GameType = GlobalGameData::TypeOfGame::NORMAL;
  // Needs the list that LoadLevels read at the start; the size is narrowed to 16 bits.
  GlobalGameData::ActualLevelCount = std::int16_t(GlobalGameData::NormalLevelList->levels.size());
  GlobalGameData::BackgroundName = "101_lic";
  engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevel(SceneIndex::LEVEL_SELECTION);
}

void MenuSceneController::OnFreestyleClicked() {
  // With 89 stars the click ends here without sound or fade; 90 are enough.
  if (starCount < FREESTYLE_LIMIT) return;
  GlobalGameData::GameType = GlobalGameData::TypeOfGame::FREESTYLE;
  GlobalGameData::ActualLevelCount = std::int16_t(GlobalGameData::FreestyleLevelList->levels.size());
  GlobalGameData::BackgroundName = "201_lic";
  engine::ComponentOn<SceneChanger>(SceneNames::SceneChanger).FadeToLevel(SceneIndex::LEVEL_SELECTION);
}

void MenuSceneController::OnAudioSwitchClicked() {
  GlobalGameData::PlayerStatus->isSoundOn = !GlobalGameData::PlayerStatus->isSoundOn;
  ShowSwitches();
  // The sound switch is part of the player status, so it is saved through ProgressStore, while
  // music and vibration go through SettingsStore.
  ProgressStore::SavePlayerStatus();
}

void MenuSceneController::OnMusicSwitchClicked() {
  // The new value is taken before it is stored, so the setting and the player below follow the
  // same value.
  const bool on = !GlobalGameData::IsMusicOn();
  SettingsStore::SetMusic(on);
  if (on)
    sceneMusic->Play();
  else
    sceneMusic->Stop();
  ShowSwitches();
}

void MenuSceneController::OnVibrationSwitchClicked() {
  SettingsStore::SetVibration(!SettingsStore::Current().vibration);
  Vibration::Buzz(Vibration::TAP_MS);
  ShowSwitches();
}

void MenuSceneController::OnLanguageClicked() {
  if (GlobalGameData::IsSoundOn()) buttonSoundEffect1->Play();
  // No text is rewritten here: LocalText elements compare Texts::Version in their Update and
  // refresh themselves after the change.
  SettingsStore::SetLanguage(Texts::Current() == Language::Chinese ? Language::English : Language::Chinese);
}

void MenuSceneController::ShowSwitches() {
  // The crosses mark the off state, hence the negations. AudioX must be set by the scene, while
  // the other two are skipped when null.
  AudioX->gameObject().SetActive(!GlobalGameData::IsSoundOn());
  if (MusicX) MusicX->gameObject().SetActive(!GlobalGameData::IsMusicOn());
  if (VibrationX) VibrationX->gameObject().SetActive(!SettingsStore::Current().vibration);
}

void MenuSceneController::OnCreditsClicked() {
  if (GlobalGameData::IsSoundOn()) buttonSoundEffect1->Play();
  // Hidden parts of the panel are inactive, so they are looked up among inactive objects too.
  for (const char* name : {SceneNames::CreditsHighlight, SceneNames::CreatedByText, SceneNames::MusicByText}) {
    engine::GameObject* part = gameObject().scene().FindIncludingInactive(name);
    if (!part) throw std::runtime_error(std::string("scene object \"") + name + "\" not found");
    // Each part flips from its own state, so the three appear and vanish together only if the
    // scene starts them alike.
    part->SetActive(!part->activeSelf());
  }
}

void MenuSceneController::LoadLevels() { LevelCatalogue::LoadLevels(); }

void MenuSceneController::LoadPlayerData() {
  starCount = 0;
  // The callback receives the normal stars alone and sets the freestyle gate by them; the returned
  // count is the one written to the star text.
  starCount = ProgressStore::LoadPlayerData([this](int normalStars) {
    starCount = normalStars;
    ApplyFreestyleGate(normalStars);
  });
  engine::ComponentOn<engine::Text>(SceneNames::StarCountText).text = std::to_string(starCount);
}

void MenuSceneController::LoadPlayerStatus() { ProgressStore::LoadPlayerStatus(); }

void MenuSceneController::ApplyFreestyleGate(int normalStars) {
  // Each case changes one side only: at 89 the frame and image turn grey and the lock notice is
  // left as it is, at 90 the notice is hidden and the colours are left alone.
  if (normalStars < FREESTYLE_LIMIT) {
    engine::ComponentOn<engine::Image>(SceneNames::FreestyleFrame).color = LOCKED_MODE_COLOR;
    engine::ComponentOn<engine::Image>(SceneNames::GameMode2).color = LOCKED_MODE_COLOR;
  } else {
    for (const char* name : {SceneNames::StarLimitText, SceneNames::StarLimitStar, SceneNames::Lock})
      engine::Named(name).SetActive(false);
  }
}

void MenuSceneController::OnRateUsClicked() {
  if (!engine::Application::IsAndroid()) BriefNotice::Say(Texts::Get(TextId::NoRating));
}

// After three seconds the text brightens and dims in a loop with no exit of its own; the waits
// hand control back to the engine between steps.
engine::Routine MenuSceneController::RateUsPulse() {
  co_await engine::Seconds{3};
  // The reference is read before each step, so each ramp makes one step past its bound.
  const auto towards = [this](engine::Color target) {
    return [this, target] { return OpacityThenStep(*rateUsText, target, 2); };
  };
  for (;;) {
    co_await FadeUntil(RisesTo(0.99f), rateUsText->color.a, towards(engine::Color::White()), 0.02);
    // The bound ends this ramp, not the target colour, so the text dims to about 0.3 alpha and
    // does not fade out to clear.
    co_await FadeUntil(FallsTo(0.3f), rateUsText->color.a, towards(engine::Color::Clear()), 0.02);
    co_await engine::Seconds{0.3};
  }
}
