// Finding the resource folder: explicit choices first, then the places an install or build uses.
#include "app/ResourceLookup.h"

#include <filesystem>

namespace fs = std::filesystem;

#ifndef PILLARS_INSTALLED_RESOURCES
// Lists candidate folders in order of preference and picks the first that holds a Levels folder.
// Compiled gathers the places set by the build's macros, with the defaults here for those the
// build leaves out; an empty place is skipped. The result also carries the folders tried, from
// which Message tells the user where the search went.
#define PILLARS_INSTALLED_RESOURCES "../share/pillars"
#endif
#ifndef PILLARS_BUILD_DIR
#define PILLARS_BUILD_DIR ""
#endif
#ifndef PILLARS_SOURCE_RESOURCES
#define PILLARS_SOURCE_RESOURCES ""
#endif
#ifndef PILLARS_FIXED_RESOURCES
#define PILLARS_FIXED_RESOURCES ""
#endif

ResourcePlaces ResourcePlaces::Compiled() {
  return {PILLARS_INSTALLED_RESOURCES, PILLARS_BUILD_DIR, PILLARS_SOURCE_RESOURCES, PILLARS_FIXED_RESOURCES};
}

namespace {

bool HoldsResources(const fs::path& dir) {
  std::error_code ec;
  // With ec an unreadable or missing path counts as false instead of throwing, and the search goes
  // on.
  return fs::is_directory(dir / "Levels", ec);
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // equivalent compares the folders themselves and not their spelling, so a path through a
  // symbolic link still matches.
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

std::string ResourceLookup::Message() const {
  std::string text = "cannot find the game's resources (a folder with Levels/ in it); looked in ";
  for (std::size_t i = 0; i < looked.size(); ++i) text += (i ? ", " : "") + looked[i];
  if (looked.empty()) text += "no folder";
  return text + ". Name their folder with --resources DIR.";
}

ResourceLookup FindResources(const std::optional<std::string>& flag, const std::optional<std::string>& environment,
                             const std::string& exeDir, const ResourcePlaces& places) {
  std::vector<fs::path> candidates;
  // An explicit choice is the sole candidate: if it holds no Levels folder the search fails, and
  // no other resources are used silently in its place.
  if (flag) {
    candidates.push_back(*flag);
  } else if (environment && !environment->empty()) {
    candidates.push_back(*environment);
  } else {
    if (!exeDir.empty()) {
      // For a program in /opt/p/bin the default gives /opt/p/bin/../share/pillars, which is
      // recorded below as /opt/p/share/pillars.
      if (!places.installed.empty()) candidates.push_back(fs::path(exeDir) / places.installed);
      candidates.push_back(fs::path(exeDir) / "resources");
      // The build tree's own program reads the source tree's resources; a copy elsewhere does not.
      if (!places.source.empty() && SameFolder(exeDir, places.buildDir)) candidates.push_back(places.source);
    }
    if (!places.fixed.empty()) candidates.push_back(places.fixed);
  }
  ResourceLookup result;
  for (const fs::path& c : candidates) {
    result.looked.push_back(c.lexically_normal().string());
    if (HoldsResources(c)) {
      result.root = result.looked.back();
      break;
    }
  }
  return result;
}

std::string ProgramFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}
