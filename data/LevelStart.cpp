// The menus' level set-up for runs that go straight to the puzzle scene.
#include "data/LevelStart.h"

#include "data/LevelCatalogue.h"
#include "data/ProgressStore.h"
#include "platform/Storage.h"

std::string StartLevel(GlobalGameData::TypeOfGame mode, int number) {
  const bool normal = mode == GlobalGameData::TypeOfGame::NORMAL;
  const char* resource = normal ? LevelCatalogue::kNormalResource : LevelCatalogue::kFreestyleResource;
  bool found = false;
  try {
    // Compared as int, so a `number` such as 300 or -1 matches no level instead of wrapping into
    // the range of uint8_t.
    for (const auto& l : LevelCatalogue::LoadResource(resource).levels) found = found || l.levelNumber == number;
  } catch (const CatalogueError& e) {
    return e.what();
  }
  if (!found) return std::string("the ") + (normal ? "normal" : "freestyle") + " catalogue has no level " + std::to_string(number);
  const std::string& folder = engine::Storage::DataFolder();
  if (const std::string why = engine::Storage::PrepareFolder(folder); !why.empty())
    return "the data folder cannot take saves: " + why;

  // The order matters: the progress lists need both the paths and the catalogues, whose level
  // counts size them, and throw std::logic_error without them. That type is not caught here.
  try {
    ProgressStore::SetPaths(folder);
    LevelCatalogue::LoadLevels();
    ProgressStore::LoadPlayerData();
    ProgressStore::LoadPlayerStatus();
  } catch (const CatalogueError& e) {
    return e.what();
  }
  GlobalGameData::Page = 1;
  // ProgressStore::RecordWin later picks the progress list and file by this mode.
  GlobalGameData::GameType = mode;
  const auto& levels = normal ? GlobalGameData::NormalLevelList : GlobalGameData::FreestyleLevelList;
  // RecordWin opens a following level only while the current one is below this count.
  GlobalGameData::ActualLevelCount = std::int16_t(levels->levels.size());
  GlobalGameData::BackgroundName = normal ? "101_lic" : "201_lic";
  for (const auto& l : levels->levels)
    if (l.levelNumber == number) {
      // Chosen from the global list just loaded, not from the copy searched above.
      GlobalGameData::ChooseLevel(l);
      break;
    }
  return "";
}
