// The game's short vibrations, felt where the device vibrates and the player's switch is on.
#pragma once

struct Vibration {
  static constexpr int TAP_MS = 15;
  static constexpr int WIN_MS = 60;
  static constexpr int LOSS_MS = 120;
  // Vibrates for `milliseconds` when the settings' vibration switch is on.
  static void Buzz(int milliseconds);
};
