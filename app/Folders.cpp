// Resource root and data folder from the flags, the environment or the defaults.
#include <cstdlib>

#include "app/Commands.h"
#include "app/ResourceLookup.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

std::string ApplyFolders(const Options& options) {
  std::optional<std::string> environment;
  if (const char* env = std::getenv("PILLARS_RESOURCES"); env && *env) environment = env;
  const ResourceLookup found = FindResources(options.resources, environment, ProgramFolder(), ResourcePlaces::Compiled());
  if (!found.root.empty()) engine::Resources::SetRoot(found.root);
  if (options.dataDir) engine::Storage::SetDataFolder(*options.dataDir);
  return found.root.empty() ? found.Message() : std::string();
}
