// `--check-levels [FILE...]`: validates level catalogues, by default the two shipped ones.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/Commands.h"
#include "data/LevelCatalogue.h"

int CheckLevels(const std::vector<std::string>& files) {
  bool ok = true;
  auto check = [&](const std::string& source, auto load) {
    try {
      const LevelCatalogue::Levels levels = load();
      std::printf("%s: ok: %zu levels\n", source.c_str(), levels.levels.size());
    } catch (const CatalogueError& e) {
      std::fprintf(stderr, "pillars: %s\n", e.what());
      ok = false;
    }
  };
  if (files.empty()) {
    for (const char* resource : {LevelCatalogue::kNormalResource, LevelCatalogue::kFreestyleResource})
      check(resource, [resource] { return LevelCatalogue::LoadResource(resource); });
  }
  for (const std::string& file : files) {
    check(file, [&file] {
      std::ifstream in(file, std::ios::binary);
      if (!in) throw CatalogueError(file + ": cannot be read");
      std::stringstream text;
      text << in.rdbuf();
      return LevelCatalogue::Parse(text.str(), file);
    });
  }
  return ok ? 0 : 1;
}
