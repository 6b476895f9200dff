// Vibrations through the platform's haptics, behind the settings' switch.
#include "data/Vibration.h"

#include "data/SettingsStore.h"
#include "platform/Haptics.h"

void Vibration::Buzz(int milliseconds) {
  if (SettingsStore::Current().vibration) engine::Haptics::Vibrate(milliseconds);
}
