// Saves off the main thread: jobs run one at a time, in the order submitted, on a background
// thread; a job submitted right after one of the same key that has not started yet replaces it.
#pragma once

#include <functional>
#include <string>

namespace engine {

struct SaveQueue {
  // Queues `job` (with the background thread on), or runs it at once (off, the default).
  static void Submit(const std::string& key, std::function<void()> job);
  // Returns once every job submitted so far has run: the point where the files on disk are
  // those last saved. Reads of the save files and the end of the program wait here.
  static void Wait();
  // Switches the background thread on or off (off waits for the jobs queued first). A build
  // without threads (PILLARS_NO_SAVE_THREAD) always saves at once.
  static void SetBackground(bool on);
  static bool Background();
  // Tests: while held, queued jobs wait unstarted (so that later ones replace them) and Wait
  // returns at once; releasing lets them run.
  static void HoldForTests(bool held);
};

}  // namespace engine
