// Start-up milestones on stderr.
#include "platform/StartTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

void StartTrace::Mark(const char* what) {
  // Read once, at the first call: setting the variable later changes nothing, and even an empty
  // value turns tracing on.
  static const bool on = std::getenv("PILLARS_TRACE_START") != nullptr;
  if (!on) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Unbuffered stderr keeps marks made before a crash.
  std::fprintf(stderr, "start: %s %lld\n", what,
               static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

}  // namespace engine
