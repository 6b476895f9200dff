// The debug log.
#include "platform/Log.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Sends debug lines to a replaceable sink or to stderr, after Printable has made control
// characters and malformed bytes visible. Log escapes before it takes the mutex, then holds it
// while the sink runs, so SetSink cannot swap a sink in use. The mutex is not recursive: a sink
// must not call Log or SetSink.
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// Saves log from their own thread.
std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

// The length of the UTF-8 sequence at `at` and its code point, or 0 when it is not one.
std::size_t Utf8At(const std::string& s, std::size_t at, std::uint32_t& code) {
  const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(at);
  // Continuation bytes and 0xC0/0xC1, which could only begin overlong pairs, give 0. Leads from
  // 0xF5 up land on 3 here and are refused by the next line.
  std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || n == 0 || at + n > s.size()) return 0;
  code = lead & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  // Two-byte forms need no overlong check, as their leads start at 0xC2. E0 80 80 decodes to 0,
  // below 0x800, and is refused.
  const bool overlong = (n == 3 && code < 0x800) || (n == 4 && (code < 0x10000 || code > 0x10FFFF));
  return overlong || (code >= 0xD800 && code <= 0xDFFF) ? 0 : n;
}

}  // namespace

std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  char escape[8];
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    std::uint32_t code = byte;
    const std::size_t n = byte < 0x80 ? 1 : Utf8At(text, at, code);
    if (n == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
      // Skips one byte only, so a valid sequence right after a bad byte is still read whole.
      ++at;
      continue;
    }
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      std::snprintf(escape, sizeof escape, "\\u%04X", unsigned(code));
      out += escape;
    } else {
      out.append(text, at, n);
    }
    at += n;
  }
  return out;
}

void Debug::Log(const std::string& line) {
  const std::string printable = Printable(line);
  std::lock_guard lock(Lock());
  if (Sink()) Sink()(printable);
  else std::fprintf(stderr, "%s\n", printable.c_str());
}

void Debug::SetSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(Lock());
  Sink() = std::move(sink);
}

}  // namespace engine
