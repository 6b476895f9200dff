// Finding the resource folder: explicit choices, an installed or relocated program, the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ResourceLookup.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Lays out a temporary folder tree with several kinds of installation and asks FindResources which
// folder it picks for a given flag, environment value and program folder. A folder counts as
// holding resources when it has Levels in it, so "empty" and "build" stand for places that fail.
// Each test makes its own Tree, and the paths it expects are built with the tree's call operator.
struct Tree {
  Tree() {
    for (const char* dir :
         {"usr/bin", "usr/share/pillars/Levels", "flag/Levels", "env/Levels", "portable/resources/Levels", "build",
          "source/resources/Levels", "empty", "web/Levels", "both/share/pillars/Levels", "both/bin/resources/Levels"})
      fs::create_directories(root / dir);
  }
  // Normalising removes "..", so that an expected path can be compared as text with what the
  // lookup returns.
  std::string operator()(const char* sub) const { return (root / sub).lexically_normal().string(); }
  // Must stay declared above `root`, which is initialised from it.
  TempFolder folder{"lookup"};
  fs::path root = folder.path();
};

TEST(ResourceLookupTest, ChoosesTheFirstFolderThatHoldsTheResources) {
  const Tree t;
  // The first place is relative to the program's folder: from usr/bin, "../share/pillars" gives
  // usr/share/pillars. The second and third belong together: the source tree is used only when the
  // program runs from the build folder.
  const ResourcePlaces places{"../share/pillars", t("build"), t("source/resources"), ""};
  const std::optional<std::string> none;
  struct Case {
    const char* what;
    std::optional<std::string> flag, env;
    std::string exeDir;
    std::string expected;
  };
  // An empty `expected` means that nothing was found. A flag or environment value that names a bad
  // folder ends the search with a failure, although usr/bin alone would have led to
  // usr/share/pillars.
  const Case cases[] = {
      {"installed: beside the program", none, none, t("usr/bin"), t("usr/share/pillars")},
      {"the flag wins", t("flag"), t("env"), t("usr/bin"), t("flag")},
      {"then the environment", none, t("env"), t("usr/bin"), t("env")},
      {"an unpacked folder beside the program", none, none, t("portable"), t("portable/resources")},
      {"the build tree's program reads the source tree", none, none, t("build"), t("source/resources")},
      {"a copy of it elsewhere does not", none, none, t("empty"), ""},
      {"a flag naming a folder without levels is not passed over", t("empty"), none, t("usr/bin"), ""},
      {"nor is such an environment", none, t("empty"), t("usr/bin"), ""},
      {"an empty environment value names no folder", none, std::string(), t("usr/bin"), t("usr/share/pillars")},
      {"an unknown program folder", none, none, "", ""},
  };
  for (const Case& c : cases) {
    const ResourceLookup found = FindResources(c.flag, c.env, c.exeDir, places);
    EXPECT_EQ(found.root, c.expected) << c.what;
    if (c.expected.empty()) {
      // On failure the message has to name each folder that was tried.
      for (const std::string& dir : found.looked) EXPECT_NE(found.Message().find(dir), std::string::npos) << c.what;
    }
  }
}

// The lookup ends at the first folder that holds resources: it looks no further.
TEST(ResourceLookupTest, TheFirstFolderThatHoldsResourcesEndsTheLookup) {
  const Tree t;
  // Here both/bin has an installed folder and an unpacked one. The installed place comes first, so
  // both/bin/resources must not even appear in `looked`.
  const ResourceLookup found =
      FindResources(std::nullopt, std::nullopt, t("both/bin"), {"../share/pillars", "", "", ""});
  EXPECT_EQ(found.root, t("both/share/pillars"));
  EXPECT_EQ(found.looked, std::vector<std::string>{t("both/share/pillars")});
}

TEST(ResourceLookupTest, AFixedFolderServesAProgramWithoutAKnownLocation) {
  const Tree t;
  // The fourth place is a fixed folder that does not depend on the program's location, so it still
  // works when that location is the empty string.
  const ResourcePlaces web{"../share/pillars", "", "", t("web")};
  EXPECT_EQ(FindResources(std::nullopt, std::nullopt, "", web).root, t("web"));
  const ResourceLookup missing = FindResources(std::nullopt, std::nullopt, t("empty"), ResourcePlaces{"../share/pillars", "", "", ""});
  // From "empty", "../share/pillars" leads to share/pillars in the tree's root, and the unpacked
  // place to empty/resources. Blank places add no entry to the list.
  EXPECT_EQ(missing.looked, (std::vector<std::string>{t("share/pillars"), t("empty/resources")}));
  EXPECT_EQ(missing.Message(), "cannot find the game's resources (a folder with Levels/ in it); looked in " +
                                   t("share/pillars") + ", " + t("empty/resources") +
                                   ". Name their folder with --resources DIR.");
}

}  // namespace
