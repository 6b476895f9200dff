// The main menu: loads all game data on start, shows the stars, gates the freestyle mode,
// switches the sound effects, the music, the vibration and the language, shows the credits,
// pulses the rate-us text, quits on the back key.
#pragma once

#include <cstdint>

#include "data/PlayerStatusRecord.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/UI.h"

class MenuSceneController : public engine::Component, public MenuSceneControllerRecords {
 public:
  static constexpr std::int32_t FREESTYLE_LIMIT = 90;  // stars that open the freestyle mode

  std::int32_t starCount = 0;                      // stars of all recorded results
  engine::AudioSource* sceneMusic = nullptr;       // scene: the menu music
  engine::AudioSource* buttonSoundEffect1 = nullptr;  // scene: the credits click
  engine::Text* rateUsText = nullptr;              // scene: the pulsing rate-us text
  engine::Image* AudioX = nullptr;                 // scene: the cross shown while the sound is off
  engine::Image* MusicX = nullptr;                 // scene: the cross shown while the music is off
  engine::Image* VibrationX = nullptr;             // scene: the cross shown while vibration is off (may be null)

  // The start-up sequence: paths, catalogues, progress, status, page, sound, pulse.
  // A broken catalogue (CatalogueError) is not caught: it ends the game with its message.
  void Start() override;
  // Quits the app when the back key went down this frame.
  void Update() override;

  // Normal-mode button: chooses the mode and fades to the level selection.
  void OnNormalClicked();
  // Freestyle-mode button: the same for the freestyle mode, only with enough stars.
  void OnFreestyleClicked();
  // Sound button: flips the cross and the saved switch of the sound effects.
  void OnAudioSwitchClicked();
  // Music button: flips its cross, the menu music and the settings' music switch.
  void OnMusicSwitchClicked();
  // Vibration button: flips its cross and the settings' vibration switch; a vibration shows it on.
  void OnVibrationSwitchClicked();
  // Language button: the other language, at once and kept in the settings.
  void OnLanguageClicked();
  // Credits button: clicks and flips the credits panel.
  void OnCreditsClicked();
  // The rate-us line: off Android no store can be reached, and a short notice says so.
  void OnRateUsClicked();

  // Reads both level catalogues into the global state.
  void LoadLevels();
  // Reads or creates both progress files, counting the stars and gating the freestyle mode.
  void LoadPlayerData();
  // Reads or creates the status file.
  void LoadPlayerStatus();

 private:
  // Greys the freestyle button, or hides its lock notice, by the normal stars alone.
  void ApplyFreestyleGate(int normalStars);
  // Shows each switch's cross by the switch.
  void ShowSwitches();
  engine::Routine RateUsPulse();
};
