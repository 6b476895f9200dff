// The debug log.
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// Saves log from their own thread.
std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void Debug::Log(const std::string& line) {
  std::lock_guard lock(Lock());
  if (Sink()) Sink()(line);
  else std::fprintf(stderr, "%s\n", line.c_str());
}

void Debug::SetSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(Lock());
  Sink() = std::move(sink);
}

}  // namespace engine
