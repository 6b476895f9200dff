// The debug log: one line per call, to standard error unless a sink is set.
#pragma once

#include <functional>
#include <string>

namespace engine {

// `text` with every control character (C0, DEL, C1) written as \u00XX and every byte that is
// not UTF-8 as \xHH, so that bytes from files cannot drive a terminal.
std::string Printable(const std::string& text);

struct Debug {
  // Writes one line; control characters in it are escaped (Printable).
  static void Log(const std::string& line);
  // Replaces where lines go (tests capture them); an empty function restores stderr.
  static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace engine
