// The start language: which locale variable speaks, and what scripted and window runs start in.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/StartLanguage.h"
#include "data/GlobalGameData.h"
#include "data/SettingsStore.h"

namespace {

// Checks how the first language is chosen, in two steps: EnvironmentLocale reads the locale from
// three environment variables, then ApplyStartLanguage combines a locale, an optional flag and
// whether the run is scripted. The environment and the game data are shared by the whole process,
// so each case sets or resets them before it looks at the result.
TEST(StartLanguage, LcAllThenLcMessagesThenLangNameTheLocale) {
  struct Case {
    const char *all, *messages, *lang, *locale;
  };
  for (const Case& c : {Case{"de_DE", "fr_FR", "zh_CN", "de_DE"}, Case{"", "fr_FR", "zh_CN", "fr_FR"},
                        Case{nullptr, nullptr, "zh_CN.UTF-8", "zh_CN.UTF-8"}, Case{nullptr, nullptr, nullptr, ""}}) {
    // Null removes the variable while "" sets it to an empty value. Both must count as unset: with
    // LC_ALL empty, the answer comes from LC_MESSAGES.
    const auto set = [](const char* name, const char* value) {
      if (value) setenv(name, value, 1);
      else unsetenv(name);
    };
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(EnvironmentLocale(), c.locale);
  }
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
}

TEST(StartLanguage, ScriptsKeepChineseAndAWindowFollowsTheLocaleOrTheFlag) {
  struct Case {
    bool scripted;
    const char* locale;
    std::optional<Language> flag;
    Language language;
  };
  // The flag wins in both kinds of run. Without it a scripted run ignores the locale, so "en_US"
  // still gives Chinese, while a window run takes English from "en_US" and falls back to Chinese
  // for "C".
  for (const Case& c : {Case{true, "en_US", std::nullopt, Language::Chinese},
                        Case{true, "zh_CN", Language::English, Language::English},
                        Case{false, "en_US", std::nullopt, Language::English},
                        Case{false, "C", std::nullopt, Language::Chinese},
                        Case{false, "en_US", Language::Chinese, Language::Chinese}}) {
    // Clears the language left by the case before, which could otherwise make this one pass by
    // accident.
    GlobalGameData::ResetForTests();
    Options options;
    options.locale = c.locale;
    options.language = c.flag;
    ApplyStartLanguage(options, c.scripted);
    SettingsStore::Load();  // no settings file in the folder: a first start
    EXPECT_EQ(Texts::Current(), c.language) << c.scripted << " " << c.locale;
  }
  GlobalGameData::ResetForTests();
}

}  // namespace
