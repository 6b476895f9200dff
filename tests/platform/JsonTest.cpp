// JSON into records by field name: present keys fill their fields, bad text is one error type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Json.h"

namespace {

struct Record {
  int number = 7;
  std::vector<int> list;
  std::string name = "none";
};

void from_json(const nlohmann::json& j, Record& r) {
  r.number = j.value("number", r.number);
  r.list = j.value("list", r.list);
  r.name = j.value("name", r.name);
}

TEST(JsonUtility, FillsFieldsByNameAndKeepsDefaultsForMissingKeys) {
  const Record r = engine::JsonUtility::FromJson<Record>(R"({"list": [1, 2, 3], "name": "x", "extra": true})");
  EXPECT_EQ(r.number, 7);
  EXPECT_EQ(r.list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.name, "x");
}

TEST(JsonUtility, EveryKindOfBadInputIsAJsonError) {
  for (const char* text : {"{", "88e888", R"({"number": "seven"})", ""})
    EXPECT_THROW(engine::JsonUtility::FromJson<Record>(text), engine::JsonError) << text;
}

}  // namespace
