// Level catalogues: good text into records field by field, every broken limit into one message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "data/GlobalGameData.h"
#include "data/LevelCatalogue.h"
#include "platform/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;
using Level = LevelSceneControllerRecords::Level;

// Level 1 normal, level 2 freestyle; both within every limit.
json GoodCatalogue() {
  // Heights and targets have equal sums, as a winnable level needs. Level 1 has 1 - 1 = 0 against
  // targets that are all 0; level 2 has -1 - 1 + 1 + 1 + 1 + 1 = 2 against -1 - 4 + 3 + 2 + 1 + 1
  // = 2. Change both sides together, or the cases below would trip the sum check instead of their
  // own.
  return json::parse(R"({"levels": [
    {"levelNumber": 1, "columns": [0, 0, 1, 0, 0, -1, 0, 0, 0], "loseStarAt": [3, 5, 10],
     "mapNumbers": [], "sequence": [90, 90, 90]},
    {"levelNumber": 2, "columns": [-1, 0, -1, 0, 1, 1, 1, 0, 1], "loseStarAt": [5, 8, 14],
     "mapNumbers": [-1, 0, -4, 0, 3, 2, 1, 0, 1], "sequence": [45, 90, 45, 315]}]})");
}

// Only CatalogueError is caught, so any other exception escapes and fails the test. Text that
// parses gives "(no error)", which matches no expected message.
std::string Message(const std::string& text) {
  try {
    LevelCatalogue::Parse(text, "Levels/test");
  } catch (const CatalogueError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(LevelCatalogue, GoodCatalogueFillsEveryField) {
  json doc = GoodCatalogue();
  // The extra keys sit at the root and inside a level, so both places must tolerate them.
  doc["version"] = 3;                   // unknown keys are ignored
  doc["levels"][1]["comment"] = "hard";
  const LevelCatalogue::Levels levels = LevelCatalogue::Parse(doc.dump(), "Levels/test");
  ASSERT_EQ(levels.levels.size(), 2u);
  const Level& a = levels.levels[0];
  EXPECT_EQ(a.levelNumber, 1);
  EXPECT_EQ(a.columns, (std::vector<std::int32_t>{0, 0, 1, 0, 0, -1, 0, 0, 0}));
  EXPECT_EQ(a.loseStarAt, (std::vector<std::uint8_t>{3, 5, 10}));
  EXPECT_TRUE(a.mapNumbers.empty());
  EXPECT_EQ(a.sequence, (std::vector<std::int32_t>{90, 90, 90}));
  const Level& b = levels.levels[1];
  EXPECT_EQ(b.levelNumber, 2);
  EXPECT_EQ(b.columns, (std::vector<std::int32_t>{-1, 0, -1, 0, 1, 1, 1, 0, 1}));
  EXPECT_EQ(b.loseStarAt, (std::vector<std::uint8_t>{5, 8, 14}));
  EXPECT_EQ(b.mapNumbers, (std::vector<std::int8_t>{-1, 0, -4, 0, 3, 2, 1, 0, 1}));
  EXPECT_EQ(b.sequence, (std::vector<std::int32_t>{45, 90, 45, 315}));
}

// A case is one edit to a fresh good catalogue and the start of the message it must cause. The
// text may stop early: "gap" leaves out the explanation in brackets that "numbering starts at 0"
// spells out.
struct BadCase {
  const char* name;
  std::function<void(json&)> breakIt;
  std::string expected;  // the whole message, after "Levels/test: "
};

TEST(LevelCatalogue, EveryBrokenLimitGivesOneMessageNamingLevelAndField) {
  // Levels are counted from 1 and JSON array entries from 0, so level(2) points to "/levels/1".
  auto level = [](int n) { return json::json_pointer("/levels/" + std::to_string(n - 1)); };
  auto set = [&](int n, const char* key, json value) {
    // The edit runs after set has returned, so it copies key and value; references to those
    // parameters would dangle by then.
    return [=](json& d) { d[level(n)][key] = value; };
  };
  // Several cases also fix which check speaks first. A target of 20 in level 2 spoils the sum too,
  // yet the range is reported; heights of 20 and -20 together name the earlier entry. A target of
  // 200 does not fit a signed byte and gets -128..127, while 20 fits and gets the tighter -19..19.
  const std::vector<BadCase> cases = {
      {"root is an array", [](json& d) { d = json::array(); }, "the document is an array, not an object"},
      {"no levels key", [](json& d) { d.erase("levels"); }, "\"levels\": is missing"},
      {"levels not an array", [](json& d) { d["levels"] = "many"; },
       "\"levels\": is the string \"many\", not an array of levels"},
      {"no levels", [](json& d) { d["levels"] = json::array(); }, "\"levels\": holds no level"},
      {"255 levels",
       [](json& d) {
         // Level 1 is copied out before the array is replaced, since its original goes with the
         // array. Numbering the copies 1 to 255 keeps every other rule intact, so the count is the
         // only limit broken.
         json one = d["levels"][0];
         d["levels"] = json::array();
         for (int n = 1; n <= 255; ++n) {
           one["levelNumber"] = n;
           d["levels"].push_back(one);
         }
       },
       "\"levels\": holds 255 levels, more than 254"},
      {"level not an object", [&](json& d) { d[level(2)] = 5; }, "level 2: is the number 5, not an object"},
      {"missing key", [&](json& d) { d[level(2)].erase("sequence"); }, "level 2: \"sequence\": is missing"},
      {"string number", set(1, "levelNumber", "1"), "level 1: \"levelNumber\": is the string \"1\", not an integer"},
      {"number too big for a byte", set(1, "levelNumber", 300), "level 1: \"levelNumber\": is 300, outside 0..255"},
      {"numbering starts at 0", set(1, "levelNumber", 0),
       "level 1: \"levelNumber\": is 0, expected 1 (levels are numbered 1, 2, 3 ... in order, without gaps or "
       "repeats)"},
      {"gap", set(2, "levelNumber", 3), "level 2: \"levelNumber\": is 3, expected 2"},
      {"repeat", set(2, "levelNumber", 1), "level 2: \"levelNumber\": is 1, expected 2"},
      {"columns not an array", set(1, "columns", "0"),
       "level 1: \"columns\": is the string \"0\", not an array of integers"},
      {"fractional height", [&](json& d) { d[level(1)]["columns"][1] = 1.5; },
       "level 1: \"columns\": entry 2 is the number 1.5, not an integer"},
      {"boolean height", [&](json& d) { d[level(1)]["columns"][0] = true; },
       "level 1: \"columns\": entry 1 is the boolean true, not an integer"},
      {"eight heights", set(1, "columns", {0, 0, 0, 0, 0, 0, 0, 0}), "level 1: \"columns\": has 8 heights, not 9"},
      {"height 20", set(1, "columns", {20, 0, 0, 0, 0, -20, 0, 0, 0}),
       "level 1: \"columns\": height 20 (entry 1) is outside -19..19"},
      {"height -20", set(1, "columns", {0, 0, 0, 0, 0, -20, 0, 0, 20}),
       "level 1: \"columns\": height -20 (entry 6) is outside -19..19"},
      {"heights do not sum to 0", set(1, "columns", {0, 0, 1, 0, 0, 0, 0, 0, 0}),
       "level 1: \"columns\": the heights sum to 1 but the targets (all 0) sum to 0, so the level cannot be won"},
      {"heights do not sum to the map", set(2, "columns", {0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "level 2: \"columns\": the heights sum to 0 but the targets in \"mapNumbers\" sum to 2, so the level cannot "
       "be won"},
      {"two thresholds", set(1, "loseStarAt", {3, 5}), "level 1: \"loseStarAt\": has 2 thresholds, not 3"},
      {"threshold 256", set(1, "loseStarAt", {3, 5, 256}), "level 1: \"loseStarAt\": entry 3 is 256, outside 0..255"},
      {"threshold -1", set(1, "loseStarAt", {-1, 5, 10}), "level 1: \"loseStarAt\": entry 1 is -1, outside 0..255"},
      {"threshold 0", set(1, "loseStarAt", {0, 5, 10}),
       "level 1: \"loseStarAt\": threshold 1 is 0; the thresholds are at least 1 and rise strictly"},
      {"thresholds fall", set(1, "loseStarAt", {5, 3, 10}), "level 1: \"loseStarAt\": threshold 2 is 3;"},
      {"thresholds repeat", set(2, "loseStarAt", {5, 8, 8}), "level 2: \"loseStarAt\": threshold 3 is 8;"},
      {"map of five", set(2, "mapNumbers", {0, 0, 0, 0, 0}), "level 2: \"mapNumbers\": has 5 numbers, not 0 or 9"},
      {"target 20", [&](json& d) { d[level(2)]["mapNumbers"][4] = 20; },
       "level 2: \"mapNumbers\": target 20 (entry 5) is outside -19..19"},
      {"target beyond a byte", [&](json& d) { d[level(2)]["mapNumbers"][0] = 200; },
       "level 2: \"mapNumbers\": entry 1 is 200, outside -128..127"},
      {"two angles", set(1, "sequence", {90, 90}), "level 1: \"sequence\": has 2 angles, fewer than 3"},
      {"angle 50", [&](json& d) { d[level(2)]["sequence"][2] = 50; },
       "level 2: \"sequence\": angle 50 is not one of 0, 45, 90, 135, 180, 225, 270, 315"},
      {"angle 360", [&](json& d) { d[level(1)]["sequence"][0] = 360; },
       "level 1: \"sequence\": angle 360 is not one of 0, 45, 90, 135, 180, 225, 270, 315"},
  };
  for (const BadCase& c : cases) {
    // Each case starts from its own document, so one edit cannot leak into the next.
    json doc = GoodCatalogue();
    c.breakIt(doc);
    const std::string message = Message(doc.dump());
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the whole message.
    EXPECT_EQ(message.rfind("Levels/test: " + c.expected, 0), 0u) << c.name << "\n  got: " << message;
  }
  // Only our own prefix is compared; the rest of the message is left open, so its wording may
  // change.
  EXPECT_EQ(Message("{\"levels\": [").rfind("Levels/test: not valid JSON: ", 0), 0u);
  // A number too large for any type is an error with the file's name, not an escaping exception.
  EXPECT_EQ(Message("88e888").rfind("Levels/test: not valid JSON: ", 0), 0u);
  // Deep nesting stops at the limit, however much of it follows.
  EXPECT_EQ(Message("{\"levels\": " + std::string(1 << 20, '[')).rfind("Levels/test: nests deeper than 16 levels", 0), 0u);
  // The arrays sit inside the root object, which does not count towards the 16: sixteen arrays
  // pass and seventeen are refused. With sixteen the complaint is about the missing "levels",
  // which shows that the text was parsed and the next check reached.
  const auto nested = [](int arrays) { return "{\"a\": " + std::string(arrays, '[') + std::string(arrays, ']') + "}"; };
  EXPECT_EQ(Message(nested(17)).rfind("Levels/test: nests deeper", 0), 0u);
  EXPECT_EQ(Message(nested(16)).rfind("Levels/test: \"levels\": is missing", 0), 0u);  // deep enough to read
}

// These tests change two process-wide things, the global game data and the resource root. Both are
// put back after each test, so the order of tests does not matter.
class ShippedCatalogues : public ::testing::Test {
 protected:
  void SetUp() override { GlobalGameData::ResetForTests(); }
  void TearDown() override {
    GlobalGameData::ResetForTests();
    // Two tests point the root at a temporary folder; without this line later tests would go on
    // looking there. PILLARS_SOURCE_DIR must be a string literal, because it is joined to the path
    // at compile time.
    engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  }
};

TEST_F(ShippedCatalogues, LoadLevelsStoresBothModes) {
  engine::Resources::SetRoot(PILLARS_SOURCE_DIR "/resources");
  LevelCatalogue::LoadLevels();
  // Both lists are dereferenced below, so a null one must stop the test here.
  ASSERT_TRUE(GlobalGameData::NormalLevelList && GlobalGameData::FreestyleLevelList);
  EXPECT_EQ(GlobalGameData::NormalLevelList->levels.size(), 150u);  // ten pages of 15
  EXPECT_GE(GlobalGameData::FreestyleLevelList->levels.size(), 15u);
  // The mode decides the map's size: a normal level has no targets, which means all 0, and a
  // freestyle level has all nine.
  for (const Level& l : GlobalGameData::NormalLevelList->levels) EXPECT_TRUE(l.mapNumbers.empty());
  for (const Level& l : GlobalGameData::FreestyleLevelList->levels) EXPECT_EQ(l.mapNumbers.size(), 9u);

  // Each start reads the same text again but parses it only once.
  const auto normal = GlobalGameData::NormalLevelList;
  LevelCatalogue::LoadLevels();
  // This compares pointers, not contents: the second load must hand back the very same object,
  // which a new parse would not. Load called directly must share it too.
  EXPECT_EQ(GlobalGameData::NormalLevelList, normal);
  EXPECT_EQ(LevelCatalogue::Load(LevelCatalogue::kNormalResource), normal);
}

// A catalogue resource is read no further than one byte past the limit, then refused.
TEST_F(ShippedCatalogues, AnOversizedResourceIsReadOnlyToTheLimit) {
  const TempFolder root("big-levels");
  std::filesystem::create_directories(root.path() / "Levels");
  {
    // The inner block closes the stream before anything is read, so all the blanks are on disk by
    // then.
    std::ofstream out(root.path() / "Levels/normal_levels.json", std::ios::binary);
    out << std::string(LevelCatalogue::kMaxBytes + 4096, ' ');
  }
  engine::Resources::SetRoot(root.str());
  // The second argument caps the read: 10 bytes come back from a file of more than 4096.
  EXPECT_EQ(engine::Resources::LoadText("Levels/normal_levels", 10)->size(), 10u);
  try {
    LevelCatalogue::Load(LevelCatalogue::kNormalResource);
    FAIL() << "no error";
  } catch (const CatalogueError& e) {
    // The file is 4096 bytes over the limit, but the message reports just one over. That extra
    // byte is enough to tell a file that is too big from one that exactly fills the limit.
    EXPECT_NE(std::string(e.what()).find("holds " + std::to_string(LevelCatalogue::kMaxBytes + 1) + " bytes"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(ShippedCatalogues, MissingResourceNamesItself) {
  const TempFolder empty("no-levels");
  // The folder holds no catalogue at all. The message names the normal one, so that is the first
  // to be loaded.
  engine::Resources::SetRoot(empty.str());
  try {
    LevelCatalogue::LoadLevels();
    FAIL() << "no error";
  } catch (const CatalogueError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Levels/normal_levels: not found", 0), 0u) << e.what();
  }
  // SetUp cleared the list, so a null here shows that the failed load stored nothing.
  EXPECT_FALSE(GlobalGameData::NormalLevelList);
}

}  // namespace
