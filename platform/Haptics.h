// Vibration of the device: a backend installs it where the device can; elsewhere nothing shakes.
#pragma once

#include <functional>

namespace engine {

struct Haptics {
  // Whether a vibration can be felt here (false until a backend installs one).
  static bool Available();
  // A vibration of `milliseconds`; nothing where none is available.
  static void Vibrate(int milliseconds);
  // The backend's vibration; an empty function removes it.
  static void Install(std::function<void(int milliseconds)> vibrate);
};

}  // namespace engine
