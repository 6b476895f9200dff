// The language a run starts in, from its options and the system's locale.
#pragma once

#include <string>

#include "app/Options.h"

// The locale the environment names for messages: $LC_ALL, else $LC_MESSAGES, else $LANG (the
// first that is set and not empty; "" when none is).
std::string EnvironmentLocale();
// Hands the start language to the settings: a scripted run or a screenshot speaks Chinese
// unless --language says otherwise; a window follows --language, else the settings file, and
// on a first start --locale or the environment's locale.
void ApplyStartLanguage(const Options& options, bool scripted);
