// Resource root and data folder from the flags, the environment or the defaults.
#include <cstdlib>
#include <filesystem>

#include "app/Commands.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

void ApplyFolders(const Options& options) {
  namespace fs = std::filesystem;
  if (options.resources) {
    engine::Resources::SetRoot(*options.resources);
  } else if (const char* env = std::getenv("PILLARS_RESOURCES"); env && *env) {
    engine::Resources::SetRoot(env);
  } else {
    // Beside the installed program, else the source tree's (a build-tree run).
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path beside = exe.parent_path() / "resources";
    if (!ec && fs::is_directory(beside / "Levels"))
      engine::Resources::SetRoot(beside.string());
    else
      engine::Resources::SetRoot(PILLARS_SOURCE_RESOURCES);
  }
  if (options.dataDir) engine::Storage::SetDataFolder(*options.dataDir);
}
