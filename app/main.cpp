// Entry point: parses the flags and runs the chosen mode.
#include <cstdio>

#include "app/Commands.h"
#include "app/Options.h"
#include "app/StartLanguage.h"
#include "app/Version.h"
#include "app/StopSignal.h"
#include "data/ProgressStore.h"
#include "platform/Log.h"
#include "platform/SaveQueue.h"
#include "platform/StartTrace.h"
#include "platform/Storage.h"

int main(int argc, char** argv) {
  engine::StartTrace::Mark("main");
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
  // One game at a time saves into a data folder: a second one would write its older copy of
  // the progress over the first one's wins.
  // (The browser's page keeps a second tab out itself, and mounts its folder later.)
#ifndef __EMSCRIPTEN__
  const std::string& folder = engine::Storage::DataFolder();
  if (engine::Storage::PrepareFolder(folder).empty())
    if (const std::string why = engine::Storage::LockFolder(folder); !why.empty()) {
      std::fprintf(stderr, "pillars: %s; close it first (or choose another folder with --data-dir)\n",
                   engine::Printable(why).c_str());
      return 1;
    }
#endif
  const bool scripted = parsed.options.headless || parsed.options.script || parsed.options.screenshot;
  ApplyStartLanguage(parsed.options, scripted);
  StopSignal::Install();
  // Saves run on their own thread; the program ends only once the last one is on disk, a failed
  // one tried once more.
  engine::SaveQueue::SetBackground(true);
  int status = parsed.options.headless || parsed.options.script ? RunScript(parsed.options) : RunWindow(parsed.options);
  if (!ProgressStore::RetryFailedSaves())
    std::fprintf(stderr, "pillars: progress could not be saved: %s\n", ProgressStore::SaveProblem().c_str());
  engine::SaveQueue::SetBackground(false);
  if (const int signal = StopSignal::Received(); signal != 0) {
    std::fprintf(stderr, "pillars: stopped by signal %d after the queued saves were written\n", signal);
    status = 128 + signal;
  }
  return status;
}
