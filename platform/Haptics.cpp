// The installed vibration, if any.
#include "platform/Haptics.h"

#include <utility>

namespace engine {

namespace {
// Keeps the one callback in a function-local static, built on first use; Install replaces it, and
// Vibrate forwards to it only when it is non-empty.
std::function<void(int)>& Installed() {
  static std::function<void(int)> vibrate;
  return vibrate;
}
}  // namespace

bool Haptics::Available() { return static_cast<bool>(Installed()); }

void Haptics::Vibrate(int milliseconds) {
  if (Installed()) Installed()(milliseconds);
}

void Haptics::Install(std::function<void(int)> vibrate) { Installed() = std::move(vibrate); }

}  // namespace engine
