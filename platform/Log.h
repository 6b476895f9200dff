// The debug log: one line per call, to standard error unless a sink is set.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct Debug {
  static void Log(const std::string& line);
  // Replaces where lines go (tests capture them); an empty function restores stderr.
  static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
