// Entry point: parses the flags and runs the chosen mode.
#include <cstdio>

#include "app/Commands.h"
#include "app/Options.h"
#include "app/Version.h"
#include "platform/SaveQueue.h"

int main(int argc, char** argv) {
  ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "pillars: %s\nTry 'pillars --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (parsed.version) {
    std::printf("pillars %s\n", PILLARS_VERSION);
    return 0;
  }
  const std::string missing = ApplyFolders(parsed.options);
  if (parsed.printSave) return PrintSave(*parsed.printSave);
  // Catalogues named on the command line are checked without the shipped resources.
  if (!missing.empty() && !(parsed.checkLevels && !parsed.checkLevels->empty())) {
    std::fprintf(stderr, "pillars: %s\n", missing.c_str());
    return 1;
  }
  if (parsed.checkLevels) return CheckLevels(*parsed.checkLevels);
  // Saves run on their own thread; the program ends only once the last one is on disk.
  engine::SaveQueue::SetBackground(true);
  const int status = parsed.options.headless || parsed.options.script ? RunScript(parsed.options) : RunWindow(parsed.options);
  engine::SaveQueue::SetBackground(false);
  return status;
}
