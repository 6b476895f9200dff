// Multicast events: duplicates, single removal, and changes during a raise.
#include <gtest/gtest.h>

#include "platform/Event.h"

using namespace engine;

namespace {

struct Listener {
  Event<int>* source = nullptr;
  std::vector<int> got;
  void On(int v) { got.push_back(v); }
  void Other(int v) { got.push_back(-v); }
  void RemoveSelf(int v) {
    got.push_back(v);
    source->Remove(this, &Listener::RemoveSelf);
    source->Add(this, &Listener::On);
  }
};

TEST(EventTest, AddedTwiceRunsTwiceAndRemoveTakesOutOne) {
  Event<int> e;
  Listener a, b;
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::Other);
  e.Invoke(1);
  EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1}));
  e.Remove(&a, &Listener::On);
  e.Remove(&b, &Listener::Other);  // not present: nothing happens
  e.Invoke(2);
  EXPECT_EQ(a.got, (std::vector<int>{1, 1, -1, 2, -2}));
  EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.Count(), 3u);
}

TEST(EventTest, ChangesDuringARaiseApplyToTheNextRaise) {
  Event<int> e;
  Listener a;
  a.source = &e;
  e.Add(&a, &Listener::RemoveSelf);
  e.Invoke(1);  // removes itself and adds On: On does not run in this raise
  EXPECT_EQ(a.got, (std::vector<int>{1}));
  e.Invoke(2);
  EXPECT_EQ(a.got, (std::vector<int>{1, 2}));
  EXPECT_EQ(e.Count(), 1u);
}

}  // namespace
