// The player's settings kept beside the saves: language, music, vibration.
#pragma once

#include <optional>

#include "data/Texts.h"

struct GameSettings {
  Language language = Language::Chinese;
  // Unset until the settings are read: the music then follows the sound switch, as it did
  // before it had a switch of its own.
  std::optional<bool> music;
  bool vibration = true;
};
