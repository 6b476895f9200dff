// The string table: the language a locale names, both languages for every key, filled formats.
#include <gtest/gtest.h>

#include "data/Texts.h"

namespace {

// Checks how Texts picks a language from a locale name, that its table has no gaps, and that
// formats are filled in the current language. The locale and table checks pass or receive the
// language directly; only the format checks depend on the shared current language.
TEST(Texts, TheLanguageOfALocale) {
  struct Case {
    const char* locale;
    Language language;
  };
  // The whole language part counts, in either case: "ZH-cn" is Chinese, but "zha" is English
  // although it begins with "zh". An empty name, "C" and "POSIX" give Chinese.
  for (const Case& c : {Case{"", Language::Chinese}, Case{"C", Language::Chinese}, Case{"C.UTF-8", Language::Chinese},
                        Case{"POSIX", Language::Chinese}, Case{"zh_CN.UTF-8", Language::Chinese},
                        Case{"zh_TW", Language::Chinese}, Case{"zh-Hant-HK", Language::Chinese},
                        Case{"zh", Language::Chinese}, Case{"ZH-cn", Language::Chinese},
                        Case{"en_US.UTF-8", Language::English}, Case{"en-GB", Language::English},
                        Case{"de_DE@euro", Language::English}, Case{"ja", Language::English},
                        Case{"zu_ZA", Language::English}, Case{"zha", Language::English}}) {
    EXPECT_EQ(Texts::ForLocale(c.locale), c.language) << c.locale;
  }
}

TEST(Texts, EveryKeyHasBothLanguagesAndFormatsFillTheirPlaces) {
  for (int id = 0; id < int(TextId::Count); ++id) {
    EXPECT_FALSE(Texts::Get(TextId(id), Language::Chinese).empty()) << id;
    EXPECT_FALSE(Texts::Get(TextId(id), Language::English).empty()) << id;
  }
  // Format takes no language, so it must be set before each call.
  Texts::SetLanguage(Language::English);
  EXPECT_EQ(Texts::Format(TextId::PageOf, {"3", "10"}), "Page 3 / 10");
  Texts::SetLanguage(Language::Chinese);
  EXPECT_EQ(Texts::Format(TextId::PageOf, {"3", "10"}), "第 3 / 10 页");
}

}  // namespace
