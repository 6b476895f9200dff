// The save thread: order, coalescing, waiting, and saving at once when it is off.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/SaveQueue.h"

using engine::SaveQueue;

TEST(SaveQueueTest, RunsInOrderOffTheCallerAndCoalescesOnlyTheLastJob) {
  SaveQueue::SetBackground(true);
  ASSERT_TRUE(SaveQueue::Background());
  std::mutex m;
  std::condition_variable cv;
  bool started = false, release = false;
  std::vector<std::string> ran;
  std::thread::id where;
  SaveQueue::Submit("a", [&] {
    std::unique_lock lock(m);
    where = std::this_thread::get_id();
    started = true;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
    ran.push_back("a1");
  });
  {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return started; });
  }
  const auto job = [&](const char* name) {
    return [&ran, name] { ran.push_back(name); };  // the queue runs one job at a time
  };
  SaveQueue::Submit("a", job("a2"));  // waits behind the running a1
  SaveQueue::Submit("b", job("b1"));
  SaveQueue::Submit("b", job("b2"));  // takes b1's place
  SaveQueue::Submit("a", job("a3"));  // after b: a2 stays
  {
    std::lock_guard lock(m);
    release = true;
  }
  cv.notify_all();
  SaveQueue::Wait();
  EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "b2", "a3"}));
  EXPECT_NE(where, std::this_thread::get_id());

  SaveQueue::SetBackground(false);
  EXPECT_FALSE(SaveQueue::Background());
  SaveQueue::Submit("a", [&] { where = std::this_thread::get_id(); });
  EXPECT_EQ(where, std::this_thread::get_id());
}

// A save that fails by throwing is logged, on the save thread or at once, and the queue goes on.
TEST(SaveQueueTest, AFailedSaveIsLoggedAndTheNextRuns) {
  std::vector<std::string> log;
  std::mutex m;
  engine::Debug::SetSink([&](const std::string& line) {
    std::lock_guard lock(m);
    log.push_back(line);
  });
  for (bool background : {true, false}) {
    SCOPED_TRACE(background);
    log.clear();
    SaveQueue::SetBackground(background);
    bool next = false;
    SaveQueue::Submit("a", [] { throw std::runtime_error("disk full"); });
    SaveQueue::Submit("b", [&] { next = true; });
    SaveQueue::Wait();
    EXPECT_TRUE(next);
    EXPECT_EQ(log, std::vector<std::string>{"pillars: a save failed: disk full"});
  }
  SaveQueue::SetBackground(false);
  engine::Debug::SetSink({});
}
