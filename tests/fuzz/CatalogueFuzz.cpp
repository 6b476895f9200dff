// libFuzzer target: the level catalogue reader on arbitrary text. A finding is a crash, a
// sanitizer report, an error of another type, or an accepted catalogue that breaks its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/LevelCatalogue.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const LevelCatalogue::Levels levels = LevelCatalogue::Parse(text, "fuzz");
    Check(!levels.levels.empty() && levels.levels.size() <= LevelCatalogue::kMaxLevels);
    for (std::size_t i = 0; i < levels.levels.size(); ++i) {
      const auto& l = levels.levels[i];
      Check(l.levelNumber == i + 1 && l.columns.size() == 9 && l.loseStarAt.size() == 3);
      Check((l.mapNumbers.empty() || l.mapNumbers.size() == 9) && l.sequence.size() >= 3);
      for (int angle : l.sequence) Check(angle >= 0 && angle <= 315 && angle % 45 == 0);
    }
  } catch (const CatalogueError& e) {
    Check(std::string_view(e.what()).starts_with("fuzz"));
  }
  return 0;
}
