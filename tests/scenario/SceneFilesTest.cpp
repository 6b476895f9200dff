// The files that the main menu and the level selection read are the ones listed for the
// browser's first two downloads, so those scenes never wait for the puzzle's files.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "PuzzleHarness.h"
#include "data/GlobalGameData.h"
#include "data/LevelCatalogue.h"
#include "platform/Haptics.h"
#include "platform/Resources.h"
#include "scenes/Art.h"

namespace {

using Files = std::set<std::string>;

Files Listed(const std::string& name) {
  Files files;
  std::ifstream in(std::string(PILLARS_SOURCE_DIR "/platform/web/") + name);
  EXPECT_TRUE(in) << name;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') files.insert(line);
  return files;
}

std::string Show(const Files& files) {
  std::string out;
  for (const std::string& f : files) out += "\n  " + f;
  return out;
}

// What `reads` holds beyond `allowed`.
Files Beyond(const Files& reads, const Files& allowed) {
  Files out;
  for (const std::string& f : reads)
    if (!allowed.count(f)) out.insert(f);
  return out;
}

bool IsMusic(const std::string& file) { return file.rfind("Audio/music_", 0) == 0; }

TEST(SceneFiles, TheMenuAndTheLevelSelectionReadOnlyTheFilesListedForThem) {
  PuzzleHarness game;
  Art::Clear();
  engine::Haptics::Install([](int) {});  // as in the browser, whose menu has the vibration switch
  Files reads;
  engine::Resources::OnFileRead([&reads](const std::string& file) { reads.insert(file); });
  engine::Engine& engine = game.engine();
  engine.LoadScene(0);
  game.Frames(40);
  Files menu = reads;
  menu.insert("drawn-sizes.txt");  // the renderer's table of image sizes: no renderer draws here
  // Both modes' level selection, as the menu's mode buttons open them.
  for (const auto& [mode, background] : {std::pair{GlobalGameData::TypeOfGame::NORMAL, "101_lic"},
                                         std::pair{GlobalGameData::TypeOfGame::FREESTYLE, "201_lic"}}) {
    GlobalGameData::GameType = mode;
    GlobalGameData::BackgroundName = background;
    GlobalGameData::ActualLevelCount = 15;
    engine.LoadScene(1);
    game.Frames(40);
  }
  engine::Resources::OnFileRead(nullptr);
  engine::Haptics::Install(nullptr);

  const Files first = Listed("files-menu.txt"), second = Listed("files-levels.txt");
  Files menuAllowed = first;
  for (const std::string& f : second)
    if (IsMusic(f)) menuAllowed.insert(f);  // music may start once it has arrived
  Files both = first;
  both.insert(second.begin(), second.end());
  EXPECT_EQ(Beyond(menu, menuAllowed), Files{}) << "the menu reads files not listed in files-menu.txt:" << Show(Beyond(menu, menuAllowed));
  EXPECT_EQ(Beyond(reads, both), Files{}) << "the level selection reads files not listed:" << Show(Beyond(reads, both));
  // No stale entries: every listed file is read where it is listed.
  EXPECT_EQ(Beyond(first, menu), Files{}) << "listed for the menu but not read there";
  EXPECT_EQ(Beyond(second, reads), Files{}) << "listed for the level selection but not read";
  for (const std::string& f : second) EXPECT_FALSE(first.count(f)) << f << " is listed twice";
}

}  // namespace
