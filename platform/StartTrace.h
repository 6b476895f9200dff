// Start-up milestones on stderr (PILLARS_TRACE_START), for finding where start-up time goes.
#pragma once

namespace engine {

struct StartTrace {
  // With PILLARS_TRACE_START set, writes "start: <what> <Unix time in ns>"; otherwise nothing.
  static void Mark(const char* what);
};

}  // namespace engine
