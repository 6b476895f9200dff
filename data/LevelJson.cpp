// Level records from JSON: each key into the field of the same name, checked against its type.
#include "data/LevelJson.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using nlohmann::json;

// A short text for a JSON value in a message: its type, and the value when it is small.
std::string Describe(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_object()) return "an object";
  if (v.is_array()) return "an array";
  // The dump of a string keeps its quotes and escapes, so the text "7" and the number 7 stay
  // distinct in a message.
  std::string text = v.dump();
  // 37 characters plus the three dots make 40, the longest text let through uncut.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  if (v.is_string()) return "the string " + text;
  if (v.is_boolean()) return "the boolean " + text;
  return "the number " + text;
}

// The integer value of `v` if it is a JSON integer within [lo, hi]; else a detail text.
bool ReadInteger(const json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out, std::string& detail) {
  // Holds for signed and unsigned integers alike, but not for 3.0, which JSON stores as a float.
  if (!v.is_number_integer()) {
    detail = Describe(v) + ", not an integer";
    return false;
  }
  // The parser stores non-negative integers as unsigned 64-bit, so this compares before any signed
  // cast: 18446744073709551615 would otherwise turn into -1 and pass a signed range. Casting `hi`
  // needs it non-negative, as the type maxima passed below are.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
    detail = v.dump() + ", outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return false;
  }
  out = v.is_number_unsigned() ? static_cast<std::int64_t>(v.get<std::uint64_t>()) : v.get<std::int64_t>();
  if (out < lo || out > hi) {
    detail = std::to_string(out) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return false;
  }
  return true;
}

// Returns a reference into `level`, valid only while that object lives. The position is unknown at
// this depth, so errors carry 0 until the loop over the levels fills it in.
const json& Key(const json& level, const char* key) {
  auto it = level.find(key);
  if (it == level.end()) throw LevelJsonError(0, key, "is missing");
  return *it;
}

// The limits of T are the accepted range, so the cast at the end loses nothing: for uint8_t, 256
// fails with "is 256, outside 0..255".
template <class T>
T Integer(const json& level, const char* key) {
  std::int64_t value = 0;
  std::string detail;
  if (!ReadInteger(Key(level, key), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value, detail))
    throw LevelJsonError(0, key, "is " + detail);
  return static_cast<T>(value);
}

// The length is not checked here: an empty array gives an empty vector. One bad element rejects
// the whole array, counted from 1 in the message.
template <class T>
std::vector<T> IntegerArray(const json& level, const char* key) {
  const json& v = Key(level, key);
  if (!v.is_array()) throw LevelJsonError(0, key, "is " + Describe(v) + ", not an array of integers");
  std::vector<T> out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::int64_t value = 0;
    std::string detail;
    if (!ReadInteger(v[i], std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value, detail))
      throw LevelJsonError(0, key, "entry " + std::to_string(i + 1) + " is " + detail);
    out.push_back(static_cast<T>(value));
  }
  return out;
}

}  // namespace

// what() gives the detail alone; whoever reports the error adds `level` and `field`.
LevelJsonError::LevelJsonError(int level_, std::string field_, const std::string& detail_)
    : std::runtime_error(detail_), level(level_), field(std::move(field_)), detail(detail_) {}

// A throw part way leaves the earlier fields already overwritten.
void from_json(const nlohmann::json& j, LevelSceneControllerRecords::Level& level) {
  if (!j.is_object()) throw LevelJsonError(0, "", "is " + Describe(j) + ", not an object");
  level.levelNumber = Integer<std::uint8_t>(j, "levelNumber");
  level.columns = IntegerArray<std::int32_t>(j, "columns");
  level.loseStarAt = IntegerArray<std::uint8_t>(j, "loseStarAt");
  level.mapNumbers = IntegerArray<std::int8_t>(j, "mapNumbers");
  level.sequence = IntegerArray<std::int32_t>(j, "sequence");
}

void from_json(const nlohmann::json& j, LevelSceneControllerRecords::Levels& levels) {
  if (!j.is_object()) throw LevelJsonError(0, "", "the document is " + Describe(j) + ", not an object");
  auto it = j.find("levels");
  if (it == j.end()) throw LevelJsonError(0, "levels", "is missing");
  if (!it->is_array()) throw LevelJsonError(0, "levels", "is " + Describe(*it) + ", not an array of levels");
  // Cleared only after the document's shape is accepted; a bad level later on leaves the ones
  // before it in the list.
  levels.levels.clear();
  levels.levels.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    try {
      // get() builds a fresh Level through the overload above, so a half-filled one never enters
      // the list.
      levels.levels.push_back((*it)[i].get<LevelSceneControllerRecords::Level>());
    } catch (const LevelJsonError& e) {
      // Thrown anew with the array position, not the level's own number: a third element without
      // "columns" gives level 3, field "columns".
      throw LevelJsonError(static_cast<int>(i + 1), e.field, e.detail);
    }
  }
}
