// The start language: the options, the settings file, the system's locale.
#include "app/StartLanguage.h"

#include <cstdlib>

#include "data/SettingsStore.h"

// Picks the language handed to SettingsStore: Chinese or the given option for scripted runs, the
// locale or settings otherwise.
std::string EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "";
}

void ApplyStartLanguage(const Options& options, bool scripted) {
  if (scripted) {
    SettingsStore::SetStartLanguage(Language::Chinese, options.language.value_or(Language::Chinese));
    return;
  }
  // value_or takes its argument ready made, so the environment is read even when --locale is
  // given.
  SettingsStore::SetStartLanguage(Texts::ForLocale(options.locale.value_or(EnvironmentLocale())), options.language);
}
