// The settings file "settings.json" in the data folder: read once, written atomically on change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/GameSettings.h"

struct SettingsStore {
  static constexpr const char* kFileName = "settings.json";

  // How the program starts: the language of a first start (no readable file), and a language
  // that this run uses whatever the file says (applied at once).
  static void SetStartLanguage(Language firstStart, std::optional<Language> forced);

  // Reads the file the first time it is called (again after ResetForTests) and applies its
  // language. A missing or damaged file gives the defaults: the first start's language, the
  // music as the sound switch is, vibration on.
  static void Load();
  static const GameSettings& Current();

  // Each change applies at once and is saved (in order with the other saves).
  static void SetLanguage(Language language);
  static void SetMusic(bool on);
  static void SetVibration(bool on);

  // The file's text, and back; a field that is missing or of the wrong kind takes its value
  // from `defaults`, text that is no JSON object gives nullopt.
  static std::string Encode(const GameSettings& settings);
  static std::optional<GameSettings> Decode(std::string_view text, const GameSettings& defaults);

  static std::string Path();
  // Back to a fresh process: nothing read, Chinese, no start language.
  static void ResetForTests();
};
