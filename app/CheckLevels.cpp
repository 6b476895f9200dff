// `--check-levels [FILE...]`: validates level catalogues, by default the two shipped ones.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Commands.h"
#include "data/LevelCatalogue.h"
#include "platform/Log.h"

// Passes each catalogue through one shared check, which loads it, tests its number of levels with
// PageFault and prints one line about it. A CatalogueError is caught per source, so a bad file is
// reported and the next ones are still checked, and the exit status is 1 if one or more failed.
// Without file names the shipped resources are checked; only the loader lambda differs between the
// two cases.
int CheckLevels(const std::vector<std::string>& files) {
  bool ok = true;
  auto check = [&](const std::string& source, auto load) {
    try {
      const LevelCatalogue::Levels levels = load();
      if (const std::string fault = LevelCatalogue::PageFault(levels.levels.size(), source); !fault.empty())
        throw CatalogueError(fault);
      std::printf("%s: ok: %zu levels\n", engine::Printable(source).c_str(), levels.levels.size());
    } catch (const CatalogueError& e) {
      std::fprintf(stderr, "pillars: %s\n", engine::Printable(e.what()).c_str());
      ok = false;
    }
  };
  if (files.empty()) {
    for (const char* resource : {LevelCatalogue::kNormalResource, LevelCatalogue::kFreestyleResource})
      check(resource, [resource] { return LevelCatalogue::LoadResource(resource); });
  }
  for (const std::string& file : files) {
    check(file, [&file] {
      std::error_code ec;
      if (std::filesystem::is_directory(file, ec)) throw CatalogueError(file + ": is a folder, not a catalogue");
      const std::uintmax_t size = std::filesystem::file_size(file, ec);
      // Where the system gives no size, ec is set and the bounded read below is what limits the
      // input.
      if (!ec && size > LevelCatalogue::kMaxBytes)
        throw CatalogueError(file + ": holds " + std::to_string(size) + " bytes, more than a catalogue may (" +
                             std::to_string(LevelCatalogue::kMaxBytes) + ")");
      std::ifstream in(file, std::ios::binary);
      if (!in) throw CatalogueError(file + ": cannot be read");
      // Read no more than one byte past the limit, whatever the file claims to be.
      std::string text(LevelCatalogue::kMaxBytes + 1, '\0');
      in.read(text.data(), std::streamsize(text.size()));
      // Cuts the zero padding after a shorter file. A file over the limit keeps kMaxBytes + 1
      // characters, so its excess still shows in the length.
      text.resize(std::size_t(in.gcount()));
      if (in.bad()) throw CatalogueError(file + ": cannot be read");
      return LevelCatalogue::Parse(text, file);
    });
  }
  return ok ? 0 : 1;
}
