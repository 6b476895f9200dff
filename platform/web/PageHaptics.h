// The page's vibration: navigator.vibrate, where the browser has it.
#pragma once

namespace engine {

struct PageHaptics {
  // Installs navigator.vibrate as the game's vibration when the browser offers it.
  static void Install();
};

}  // namespace engine
