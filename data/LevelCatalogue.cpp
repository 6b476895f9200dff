// Level catalogues: JSON into records, then the limits every level must meet to be playable.
#include "data/LevelCatalogue.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>

#include "data/GlobalGameData.h"
#include "data/LevelJson.h"
#include "platform/Resources.h"

namespace {

using Level = LevelSceneControllerRecords::Level;

// Heights and targets that a board can hold at the start: -20 and 20 end a level.
constexpr int kMinHeight = -19;
// Both bounds are allowed values: 19 passes CheckRange and 20 fails.
constexpr int kMaxHeight = 19;
// The angles must match exactly; 360 or -45 is refused, not wrapped round.
constexpr std::array<int, 8> kAngles{0, 45, 90, 135, 180, 225, 270, 315};

// Level 0 means the fault concerns the whole catalogue, and an empty field is left out. A full
// message reads like: name: level 3: "columns": has 8 heights, not 9.
[[noreturn]] void Fail(const std::string& source, int level, const std::string& field, const std::string& detail) {
  std::string message = source + ": ";
  if (level > 0) message += "level " + std::to_string(level) + ": ";
  if (!field.empty()) message += "\"" + field + "\": ";
  throw CatalogueError(message + detail);
}

template <class T>
void CheckRange(const std::vector<T>& values, const char* what, const std::string& source, int n, const char* field) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Widened to int so that one template serves both the heights and the smaller target type.
    const int v = values[i];
    if (v < kMinHeight || v > kMaxHeight)
      Fail(source, n, field,
           std::string(what) + " " + std::to_string(v) + " (entry " + std::to_string(i + 1) + ") is outside " +
               std::to_string(kMinHeight) + ".." + std::to_string(kMaxHeight));
  }
}

// The limits of one level at position `n` (1-based).
void CheckLevel(const Level& level, int n, const std::string& source) {
  // Checked first, so in every later message n is both the level's position and its number.
  if (level.levelNumber != n)
    Fail(source, n, "levelNumber",
         "is " + std::to_string(level.levelNumber) + ", expected " + std::to_string(n) +
             " (levels are numbered 1, 2, 3 ... in order, without gaps or repeats)");
  if (level.columns.size() != 9)
    Fail(source, n, "columns", "has " + std::to_string(level.columns.size()) + " heights, not 9");
  CheckRange(level.columns, "height", source, n, "columns");
  if (level.loseStarAt.size() != 3)
    Fail(source, n, "loseStarAt", "has " + std::to_string(level.loseStarAt.size()) + " thresholds, not 3");
  // Testing i > 0 first keeps i - 1 from wrapping round on the first entry. Thresholds 5, 5, 8
  // fail at the second, because equal values do not rise.
  for (std::size_t i = 0; i < level.loseStarAt.size(); ++i)
    if (level.loseStarAt[i] < 1 || (i > 0 && level.loseStarAt[i] <= level.loseStarAt[i - 1]))
      Fail(source, n, "loseStarAt",
           "threshold " + std::to_string(i + 1) + " is " + std::to_string(level.loseStarAt[i]) +
               "; the thresholds are at least 1 and rise strictly");
  // An empty map is valid and stands for nine targets of 0 in the sum check below.
  if (!level.mapNumbers.empty() && level.mapNumbers.size() != 9)
    Fail(source, n, "mapNumbers", "has " + std::to_string(level.mapNumbers.size()) + " numbers, not 0 or 9");
  CheckRange(level.mapNumbers, "target", source, n, "mapNumbers");
  if (level.sequence.size() < 3)
    Fail(source, n, "sequence", "has " + std::to_string(level.sequence.size()) + " angles, fewer than 3");
  for (std::int32_t angle : level.sequence)
    if (std::find(kAngles.begin(), kAngles.end(), angle) == kAngles.end())
      Fail(source, n, "sequence",
           "angle " + std::to_string(angle) + " is not one of 0, 45, 90, 135, 180, 225, 270, 315");
  // A move keeps the sum of the heights, so only a board that sums to its goal can be won.
  const long heights = std::accumulate(level.columns.begin(), level.columns.end(), 0L);
  // An empty map sums to 0, so a level without one needs heights that cancel out, such as 3, -1,
  // -2 and six zeros.
  const long targets = std::accumulate(level.mapNumbers.begin(), level.mapNumbers.end(), 0L);
  if (heights != targets)
    Fail(source, n, "columns",
         "the heights sum to " + std::to_string(heights) + " but the targets" +
             (level.mapNumbers.empty() ? std::string(" (all 0)") : std::string(" in \"mapNumbers\"")) +
             " sum to " + std::to_string(targets) + ", so the level cannot be won");
}

}  // namespace

// Works from cheap checks to detailed ones: raw size and bytes, JSON syntax and depth, conversion
// to records, then the limits of every level. Each failure found here goes through Fail, so the
// caller gets a CatalogueError naming the source, or a catalogue whose levels have all passed.
LevelCatalogue::Levels LevelCatalogue::Parse(std::string_view text, const std::string& source) {
  if (text.size() > kMaxBytes)
    Fail(source, 0, "", "holds " + std::to_string(text.size()) + " bytes, more than a catalogue may (" +
                            std::to_string(kMaxBytes) + ")");
  // The JSON parser takes a NUL as the end of its input, so text after one would otherwise be
  // ignored silently.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    Fail(source, 0, "", "holds a NUL byte at byte " + std::to_string(nul) + "; a catalogue is JSON text");
  nlohmann::json document;
  try {
    // The callback runs while the parser is still reading, so excessive nesting stops the work
    // before the whole document is built. Returning true keeps the value just read.
    document = nlohmann::json::parse(text, [&source](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      if (depth > kMaxDepth)
        Fail(source, 0, "", "nests deeper than " + std::to_string(kMaxDepth) + " levels; a catalogue needs 4");
      return true;
    });
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax errors: a number too large for any type fails here too.
    Fail(source, 0, "", std::string("not valid JSON: ") + e.what());
  }
  Levels levels;
  try {
    levels = document.get<Levels>();
  } catch (const LevelJsonError& e) {
    // This error carries the level and field at fault, which the general JSON exception below
    // cannot supply.
    Fail(source, e.level, e.field, e.detail);
  } catch (const nlohmann::json::exception& e) {
    Fail(source, 0, "levels", e.what());
  }
  if (levels.levels.empty()) Fail(source, 0, "levels", "holds no level");
  if (levels.levels.size() > kMaxLevels)
    Fail(source, 0, "levels",
         "holds " + std::to_string(levels.levels.size()) + " levels, more than " + std::to_string(kMaxLevels));
  // The first bad level ends the loop, since CheckLevel throws. List index 0 is checked as level
  // 1.
  for (std::size_t i = 0; i < levels.levels.size(); ++i) CheckLevel(levels.levels[i], static_cast<int>(i + 1), source);
  return levels;
}

// Returns the complaint as text instead of throwing; an empty string means that the levels fill
// whole pages, which also holds for a count of 0. With pages of 15, a count of 32 leaves 2 spare,
// so first is 31 and the text names levels 31 to 32 and suggests adding 13 or removing 2.
std::string LevelCatalogue::PageFault(std::size_t count, const std::string& source) {
  const std::size_t spare = count % kLevelsPerPage;
  if (spare == 0) return "";
  const std::size_t first = count - spare + 1;
  return source + ": holds " + std::to_string(count) + " levels, not a multiple of " + std::to_string(kLevelsPerPage) +
         ": the level selection shows pages of " + std::to_string(kLevelsPerPage) + ", so level" +
         (spare == 1 ? " " + std::to_string(first) : "s " + std::to_string(first) + " to " + std::to_string(count)) +
         " would be on no page (add " + std::to_string(kLevelsPerPage - spare) + " or remove " + std::to_string(spare) +
         ")";
}

// Reads the text on every call but parses it again only when it differs from the last text parsed
// for that resource. Callers therefore share one Levels object while the text stays the same;
// changed text gets a new object, and earlier holders keep the old one.
std::shared_ptr<LevelCatalogue::Levels> LevelCatalogue::Load(const std::string& resource) {
  struct Parsed {
    std::string text;
    std::shared_ptr<Levels> levels;
  };
  static std::map<std::string, Parsed> parsed;  // by resource folder and name
  // The limit is one byte above what Parse accepts, so text that fills it is rejected there
  // instead of passing as a complete catalogue.
  std::optional<std::string> text = engine::Resources::LoadText(resource, kMaxBytes + 1);
  if (!text) Fail(resource, 0, "", "not found under the resource folder " + engine::Resources::Root());
  // Creates an empty entry on first use; its null levels pointer forces the parse below.
  Parsed& last = parsed[engine::Resources::Root() + "\n" + resource];
  if (!last.levels || last.text != *text) {
    // Parse comes before the text is stored. If it throws, the entry keeps its earlier contents,
    // and the next call parses the bad text again and reports it again.
    last.levels = std::make_shared<Levels>(Parse(*text, resource));
    last.text = std::move(*text);
  }
  return last.levels;
}

void LevelCatalogue::LoadLevels() {
  // Both catalogues are loaded before either global is assigned, so a failure in the second leaves
  // the two lists as they were.
  auto normal = Load(kNormalResource);
  auto freestyle = Load(kFreestyleResource);
  GlobalGameData::NormalLevelList = std::move(normal);
  GlobalGameData::FreestyleLevelList = std::move(freestyle);
}
