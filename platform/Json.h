// JSON reading into records by field name (nlohmann-json), with readable errors.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct JsonUtility {
  // The deepest nesting of arrays and objects taken in.
  static constexpr int kMaxDepth = 64;

  // Parses the text and fills a T by field name (T provides from_json).
  template <class T>
  static T FromJson(std::string_view text) {
    nlohmann::json j;
    try {
      j = nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxDepth) throw JsonError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
      });
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers out of range
      throw JsonError(e.what());
    }
    try {
      return j.get<T>();
    } catch (const nlohmann::json::exception& e) {
      throw JsonError(e.what());
    }
  }
};

}  // namespace engine
