// The save thread: a queue of keyed jobs, one worker, coalescing of jobs not yet started.
#include "platform/SaveQueue.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(PILLARS_NO_SAVE_THREAD)
#define PILLARS_NO_SAVE_THREAD 1
#endif

#include <exception>

#include "platform/Log.h"

#ifndef PILLARS_NO_SAVE_THREAD
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#endif

namespace engine {

namespace {

// An exception that leaves a thread's function ends the program, so a std::exception stops here as
// a log line and the next job still runs.
void RunGuarded(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    Debug::Log(std::string("pillars: a save failed: ") + e.what());
  }
}

#ifndef PILLARS_NO_SAVE_THREAD
class Worker {
 public:
  // Destroying a joinable std::thread would terminate the program, so the worker finishes its
  // queue and is joined first.
  ~Worker() { Stop(); }

  bool on() {
    std::lock_guard lock(mutex_);
    return thread_.joinable();
  }
  void Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return;
    // Left set by an earlier Stop, this flag would make the new thread return as soon as its queue
    // was empty.
    stop_ = false;
    thread_ = std::thread([this] { Loop(); });
  }
  void Stop() {
    Wait();
    // The thread is moved out under the lock but joined outside it, because Loop needs the mutex
    // to finish.
    std::thread thread;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      thread = std::move(thread_);
    }
    changed_.notify_all();
    if (thread.joinable()) thread.join();
  }
  // False when no thread runs (the caller then runs the job itself).
  bool Submit(const std::string& key, std::function<void()> job) {
    {
      // With A, B waiting, a new A is appended and A runs twice; with B, A waiting, it replaces
      // the A.
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) return false;
      // Only the last job can take the new one's place: the files are then written in the
      // order their saves were asked for.
      if (!pending_.empty() && pending_.back().first == key) pending_.back().second = std::move(job);
      else pending_.emplace_back(key, std::move(job));
    }
    changed_.notify_all();
    return true;
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job being run has already left pending_, and only busy_
    // shows it.
    changed_.wait(lock, [this] { return (pending_.empty() && !busy_) || !thread_.joinable() || held_; });
  }
  void Hold(bool held) {
    {
      std::lock_guard lock(mutex_);
      held_ = held;
    }
    changed_.notify_all();
  }

 private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Stopping overrides a hold, so jobs still held are run before the thread returns.
      changed_.wait(lock, [this] { return stop_ || (!pending_.empty() && !held_); });
      if (pending_.empty()) return;  // stopping, and nothing left to save
      std::function<void()> job = std::move(pending_.front().second);
      pending_.pop_front();
      busy_ = true;
      // The job runs unlocked, so Submit can queue more meanwhile.
      lock.unlock();
      RunGuarded(job);
      lock.lock();
      busy_ = false;
      changed_.notify_all();
    }
  }

  // Guards all the fields below.
  std::mutex mutex_;
  // Shared by the worker and the callers of Wait, hence notify_all: waking a single thread could
  // pick the wrong one.
  std::condition_variable changed_;
  std::deque<std::pair<std::string, std::function<void()>>> pending_;
  bool busy_ = false;
  bool held_ = false;
  bool stop_ = false;
  std::thread thread_;
};

Worker& TheWorker() {
  static Worker worker;
  return worker;
}
#endif

}  // namespace

void SaveQueue::Submit(const std::string& key, std::function<void()> job) {
#ifndef PILLARS_NO_SAVE_THREAD
  // Passes a copy, so that `job` is still whole for the direct call below when no thread runs.
  if (TheWorker().Submit(key, job)) return;
#else
  (void)key;
#endif
  RunGuarded(job);
}

void SaveQueue::Wait() {
#ifndef PILLARS_NO_SAVE_THREAD
  TheWorker().Wait();
#endif
}

void SaveQueue::SetBackground(bool on) {
#ifndef PILLARS_NO_SAVE_THREAD
  if (on) TheWorker().Start();
  else TheWorker().Stop();
#else
  (void)on;
#endif
}

void SaveQueue::HoldForTests(bool held) {
#ifndef PILLARS_NO_SAVE_THREAD
  TheWorker().Hold(held);
#else
  (void)held;
#endif
}

bool SaveQueue::Background() {
#ifndef PILLARS_NO_SAVE_THREAD
  return TheWorker().on();
#else
  return false;
#endif
}

}  // namespace engine
