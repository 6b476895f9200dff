// Where the game's resources are: the flag, the environment, beside the program, the build tree.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Places fixed when the program is built.
struct ResourcePlaces {
  std::string installed;  // relative to the program's folder ("../share/pillars")
  std::string buildDir;   // the build tree's program folder ("" when none)
  std::string source;     // the source tree's resources, used only by the build tree's program
  std::string fixed;      // an absolute folder tried last (a browser build's preloaded files)
  // The places compiled into this program.
  static ResourcePlaces Compiled();
};

struct ResourceLookup {
  std::string root;                 // "" when nothing was found
  std::vector<std::string> looked;  // every folder tried, in order
  // One line naming where it looked (for an empty root).
  std::string Message() const;
};

// The first folder that holds the game's resources (a Levels folder): only `flag` when given,
// else only `environment` when set, else beside the program in `exeDir` ("" when unknown).
ResourceLookup FindResources(const std::optional<std::string>& flag, const std::optional<std::string>& environment,
                             const std::string& exeDir, const ResourcePlaces& places);

// The running program's folder, "" where the system does not say.
std::string ProgramFolder();
