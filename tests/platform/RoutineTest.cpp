// Frame routines: first step at once, per-frame, timed and conditional resumption, child routines,
// ending with owner and scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "platform/Signal.h"

using namespace engine;
using enginetest::Log;

namespace {

class Runner : public Component {
 public:
  Routine Frames(std::string tag, int n) {
    for (int i = 0; i < n; ++i) {
      Log().push_back(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount()));
      co_await NextFrame{};
    }
    Log().push_back(tag + "end@" + std::to_string(Time::frameCount()));
  }
  Routine Timed(double s) {
    Log().push_back("wait@" + std::to_string(Time::frameCount()));
    co_await Seconds(s);
    Log().push_back("done@" + std::to_string(Time::frameCount()));
  }
  Routine Spawner() {
    co_await NextFrame{};
    StartRoutine(Frames("c", 2));  // starts during the routine phase
    Log().push_back("spawned@" + std::to_string(Time::frameCount()));
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  // Awaits Frames(tag, n) as a child, then notes the frame it goes on in.
  Routine Parent(std::string tag, int n) {
    Log().push_back("p@" + std::to_string(Time::frameCount()));
    co_await Frames(tag, n);
    Log().push_back("pafter@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    Log().push_back("pend@" + std::to_string(Time::frameCount()));
  }
  Routine Grandparent() {
    co_await Parent("g", 1);
    Log().push_back("gpend@" + std::to_string(Time::frameCount()));
  }
  Routine CatchesChild() {
    try {
      co_await Throws();
    } catch (const std::runtime_error& e) {
      Log().push_back(std::string("caught ") + e.what() + "@" + std::to_string(Time::frameCount()));
    }
  }
  Routine AwaitsThrowingChild() { co_await Throws(); }
  Routine Until(double every) {
    co_await WaitUntil{[this] { return flag; }, every};
    Log().push_back("until@" + std::to_string(Time::frameCount()));
  }
  // The polling loop that WaitUntil with an interval replaces.
  Routine Polls(double every) {
    while (!flag) co_await Seconds{every};
    Log().push_back("polled@" + std::to_string(Time::frameCount()));
  }
  int ticks = 0;
  bool flag = false;
};

// Notes in the log when the routine frame that holds it goes away.
struct Sentinel {
  ~Sentinel() { Log().push_back("child gone"); }
};

struct RoutineTest : ::testing::Test {
  void SetUp() override {
    Log().clear();
    engine.RegisterScene(0, [this](Scene& s) { runner = &s.Create("R").AddComponent<Runner>(); });
    engine.RegisterScene(1, [](Scene& s) { s.Create("Other"); });
    engine.LoadScene(0);
  }
  Engine engine;
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrameInStartOrder) {
  runner->StartRoutine(runner->Frames("a", 2));
  runner->StartRoutine(runner->Frames("b", 1));
  EXPECT_EQ(Log(), (std::vector<std::string>{"a0@0", "b0@0"}));
  engine.RunFrames(3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"a0@0", "b0@0", "a1@1", "bend@1", "aend@2"}));
}

TEST_F(RoutineTest, RoutineStartedDuringRoutinePhaseWaitsForTheNextFrame) {
  runner->StartRoutine(runner->Spawner());
  engine.RunFrames(3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"c0@1", "spawned@1", "c1@2", "cend@3"}));
}

TEST_F(RoutineTest, SecondsEndsOnTheFirstFrameWhoseTimeHasReachedTheWait) {
  // 1/30 s frames: 0.1 s is reached on frame 3 exactly, 0.11 s on frame 4, 0 s on the next frame.
  const struct { double seconds; int frame; } cases[] = {{0.1, 3}, {0.11, 4}, {0, 1}, {1.0, 30}};
  for (const auto& c : cases) {
    Log().clear();
    const long base = engine.frameCount();
    runner->StartRoutine(runner->Timed(c.seconds));
    engine.RunFrames(40);
    ASSERT_EQ(Log().size(), 2u) << c.seconds;
    EXPECT_EQ(Log()[1], "done@" + std::to_string(base + c.frame)) << c.seconds;
  }
}

TEST_F(RoutineTest, EndsWithItsOwnerComponentOrObject) {
  runner->StartRoutine(runner->Forever());
  engine.RunFrames(2);
  EXPECT_EQ(runner->ticks, 3);
  runner->StopAllRoutines();
  engine.RunFrames(2);
  EXPECT_EQ(runner->ticks, 3);

  auto& other = engine.scene().Create("Other").AddComponent<Runner>();
  other.StartRoutine(other.Forever());
  engine.scene().Destroy(other.gameObject());  // outside a frame: at once
  engine.RunFrames(2);
  EXPECT_EQ(engine.Find("Other"), nullptr);
}

TEST_F(RoutineTest, DestroyInsideAFrameStopsTheRoutineBeforeItResumesAgain) {
  static int steps;
  steps = 0;
  struct SelfDestroyer : Component {
    Routine Run() {
      for (;;) {
        ++steps;
        if (steps == 2) gameObject().scene().Destroy(gameObject());
        co_await NextFrame{};
      }
    }
  };
  auto& s = engine.scene().Create("S").AddComponent<SelfDestroyer>();
  s.StartRoutine(s.Run());
  engine.RunFrames(1);  // step 2 destroys its own object, which goes at the end of the frame
  EXPECT_EQ(engine.Find("S"), nullptr);
  engine.RunFrames(3);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, SceneLoadEndsTheOldScenesRoutines) {
  runner->StartRoutine(runner->Frames("a", 100));
  engine.RunFrames(1);
  engine.LoadScene(1);
  Log().clear();
  engine.RunFrames(3);
  EXPECT_TRUE(Log().empty());
}

TEST_F(RoutineTest, ExceptionFromARoutineReachesTheCallerOfFrame) {
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Frames("a", 3));
  EXPECT_THROW(engine.Frame(), std::runtime_error);
  EXPECT_FALSE(engine.InFrame());
  engine.RunFrames(3);  // the failed routine is gone, the other one goes on
  EXPECT_EQ(enginetest::Only("a").back(), "aend@4");
}

TEST_F(RoutineTest, AChildRunsAtOnceAndItsParentGoesOnInTheFrameItEnds) {
  runner->StartRoutine(runner->Parent("c", 2));
  EXPECT_EQ(Log(), (std::vector<std::string>{"p@0", "c0@0"}));
  engine.RunFrames(3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"p@0", "c0@0", "c1@1", "cend@2", "pafter@2", "pend@3"}));

  Log().clear();
  runner->StartRoutine(runner->Grandparent());  // a child that awaits a child of its own
  engine.RunFrames(3);
  EXPECT_EQ(Log(), (std::vector<std::string>{"p@3", "g0@3", "gend@4", "pafter@4", "pend@5", "gpend@5"}));

  Log().clear();
  runner->StartRoutine(runner->Parent("z", 0));  // a child that never waits costs no frame
  EXPECT_EQ(Log(), (std::vector<std::string>{"p@6", "zend@6", "pafter@6"}));
}

TEST_F(RoutineTest, AChildDiesWithItsParent) {
  struct Owner : Component {
    Routine Child() {
      Sentinel s;
      for (;;) {
        ++childSteps;
        co_await NextFrame{};
      }
    }
    Routine Parent() { co_await Child(); }
    int childSteps = 0;
  };
  auto& owner = engine.scene().Create("Owner").AddComponent<Owner>();
  owner.StartRoutine(owner.Parent());
  engine.RunFrames(2);
  EXPECT_EQ(owner.childSteps, 3);
  owner.StopAllRoutines();
  EXPECT_EQ(Log(), std::vector<std::string>{"child gone"});
  engine.RunFrames(2);
  EXPECT_EQ(owner.childSteps, 3);

  Log().clear();
  auto& other = engine.scene().Create("Other").AddComponent<Owner>();
  other.StartRoutine(other.Parent());
  engine.RunFrames(1);
  engine.scene().Destroy(other.gameObject());
  EXPECT_EQ(Log(), std::vector<std::string>{"child gone"});
}

TEST_F(RoutineTest, AChildsExceptionReachesItsParent) {
  runner->StartRoutine(runner->CatchesChild());
  engine.RunFrames(2);
  EXPECT_EQ(Log(), std::vector<std::string>{"caught boom@1"});

  runner->StartRoutine(runner->AwaitsThrowingChild());
  EXPECT_THROW(engine.Frame(), std::runtime_error);
  engine.RunFrames(2);  // gone with its child
}

TEST_F(RoutineTest, WaitUntilTestsEveryFrameOrEveryIntervalAsAPollingLoopDoes) {
  // The condition turns true before the start (on 0) or in the update phase of frame `on`;
  // `every` 0 tests it on each frame, 0.1 s on every third (1/30 s frames).
  const struct { double every; long on, resumed; } cases[] = {
      {0, 0, 0}, {0, 1, 1}, {0, 7, 7}, {0.1, 0, 0}, {0.1, 2, 3}, {0.1, 3, 3}, {0.1, 11, 12}, {0.2, 5, 6}};
  for (const auto& c : cases)
    for (bool polling : {false, true}) {
      Log().clear();
      runner->flag = c.on == 0;
      const long base = engine.frameCount();
      runner->StartRoutine(polling ? runner->Polls(c.every) : runner->Until(c.every));
      for (long f = 1; f <= 20; ++f) {
        if (f == c.on) runner->flag = true;
        engine.Frame();
      }
      ASSERT_EQ(Log().size(), 1u) << c.every << " " << c.on;
      EXPECT_EQ(Log()[0], std::string(polling ? "polled@" : "until@") + std::to_string(base + c.resumed))
          << c.every << " " << c.on;
    }
}

TEST_F(RoutineTest, AFailingConditionEndsItsRoutineAtTheCallerOfFrame) {
  struct Failing : Component {
    Routine Run() {
      co_await WaitUntil{[this] {
        if (++tests == 2) throw std::runtime_error("no such object");
        return false;
      }};
    }
    int tests = 0;
  };
  auto& f = engine.scene().Create("F").AddComponent<Failing>();
  f.StartRoutine(f.Run());
  EXPECT_THROW(engine.Frame(), std::runtime_error);
  engine.RunFrames(2);
  EXPECT_EQ(f.tests, 2);
}

}  // namespace

namespace {

// Routines and updates that create, destroy and load while the frame walks its lists.
struct Churner : Component {
  int n = 0;
  void Awake() override {
    if (gameObject().name == "Doomed") gameObject().scene().Destroy(gameObject());  // during the load
  }
  void Update() override {
    Scene& s = gameObject().scene();
    s.Create("Spawn" + std::to_string(n)).AddComponent<Churner>();
    if (GameObject* old = s.Find("Spawn" + std::to_string(n - 2))) s.Destroy(*old);
    StartRoutine(Work());
  }
  Routine Work() {
    ++n;
    co_await NextFrame{};
    gameObject().scene().Destroy(gameObject());
    StartRoutine(Late());  // refused: its object is going
    co_await NextFrame{};
    ++n;
  }
  Routine Late() {
    ++n;
    co_return;
  }
};

TEST(RoutineChurnTest, CreatingDestroyingAndLoadingInsideAFrameIsSafe) {
  Engine engine;
  int loads = 0;
  engine.RegisterScene(0, [&](Scene& s) {
    ++loads;
    s.Create("Root").AddComponent<Churner>();
    s.Create("Doomed").AddComponent<Churner>();
  });
  engine.LoadScene(0);
  EXPECT_EQ(engine.scene().FindIncludingInactive("Doomed"), nullptr);
  engine.RunFrames(6);
  struct Reloader : Component {
    Routine Run() {
      co_await NextFrame{};
      Engine::Current().LoadScene(0);
      co_await NextFrame{};
    }
  };
  auto& r = engine.scene().Create("Reloader").AddComponent<Reloader>();
  r.StartRoutine(r.Run());
  engine.RunFrames(4);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(engine.Find("Reloader"), nullptr);
}

}  // namespace

namespace {

// Routines that note when they go on after a signal.
struct Listener : Component {
  Routine Awaits(std::string tag, Signal signal) {
    co_await signal;
    Log().push_back(tag + "@" + std::to_string(Time::frameCount()));
  }
  Routine Polls(std::string tag, Signal signal, double every, bool asStartedNow) {
    co_await signal.Every(every, asStartedNow);
    Log().push_back(tag + "@" + std::to_string(Time::frameCount()));
  }
  // Raises the signal after `frames` frames.
  Routine RaisesAfter(int frames, Signal signal) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Log().push_back("raise@" + std::to_string(Time::frameCount()));
    signal.Raise();
  }
  Routine Counts(int* steps) {
    for (;;) {
      ++*steps;
      co_await NextFrame{};
    }
  }
};

}  // namespace

TEST_F(RoutineTest, AHandleStopsItsRoutineAlone) {
  auto& l = engine.scene().Create("L").AddComponent<Listener>();
  int a = 0, b = 0;
  RoutineHandle ha = l.StartRoutine(l.Counts(&a));
  RoutineHandle hb = l.StartRoutine(l.Counts(&b));
  engine.RunFrames(2);
  EXPECT_TRUE(ha.Running());
  ha.Stop();
  EXPECT_FALSE(ha.Running());
  engine.RunFrames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  EXPECT_TRUE(hb.Running());
  ha.Stop();  // again: nothing
  EXPECT_FALSE(RoutineHandle().Running());
  RoutineHandle().Stop();

  // A stopped parent takes its child with it; an ended routine's handle reads ended.
  Log().clear();
  RoutineHandle parent = runner->StartRoutine(runner->Parent("c", 5));
  engine.RunFrames(1);
  parent.Stop();
  engine.RunFrames(6);
  EXPECT_EQ(Log(), (std::vector<std::string>{"p@4", "c0@4", "c1@5"}));
  RoutineHandle done = runner->StartRoutine(runner->Frames("d", 1));
  engine.RunFrames(2);
  EXPECT_FALSE(done.Running());
}

TEST_F(RoutineTest, ASignalResumesItsWaitersInsideTheRaiseInStartOrder) {
  auto& l = engine.scene().Create("L").AddComponent<Listener>();
  Signal signal;
  l.StartRoutine(l.Awaits("first", signal));
  l.StartRoutine(l.Awaits("second", signal));
  engine.RunFrames(3);
  EXPECT_TRUE(Log().empty());
  signal.Raise();
  EXPECT_EQ(Log(), (std::vector<std::string>{"first@3", "second@3"}));
  signal.Raise();  // once only
  l.StartRoutine(l.Awaits("late", signal));  // raised already: at once
  EXPECT_EQ(Log().back(), "late@3");
  EXPECT_EQ(Log().size(), 3u);

  // A stopped waiter is not resumed.
  Log().clear();
  Signal other;
  RoutineHandle h = l.StartRoutine(l.Awaits("stopped", other));
  h.Stop();
  other.Raise();
  EXPECT_TRUE(Log().empty());
}

// A timed test of a signal sees it on the first test after the raise. A waiter started before
// the raiser tests first within a frame, unless it took the place of a routine started after it.
TEST_F(RoutineTest, APolledSignalIsSeenOnItsTestsInTheOrderOfTheRoutinePhase) {
  auto& l = engine.scene().Create("L").AddComponent<Listener>();
  struct Case {
    bool asStartedNow;
    int raiseFrame;
    const char* seen;
  };
  // 1/30 s frames: tests every 0.1 s fall on frames 3, 6, 9 after the start.
  const Case cases[] = {{false, 2, "poll@3"}, {false, 3, "poll@6"}, {true, 3, "poll@3"}, {true, 4, "poll@6"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asStartedNow << " " << c.raiseFrame);
    Log().clear();
    Signal signal;
    const long base = engine.frameCount();
    // The poller reaches its wait only after the raiser has started, as a step that starts the
    // raiser and then waits does.
    struct Starter : Component {
      Routine Run(Listener* l, Signal s, int frames, bool asStartedNow) {
        l->StartRoutine(l->RaisesAfter(frames, s));
        co_await s.Every(0.1, asStartedNow);
        Log().push_back("poll@" + std::to_string(Time::frameCount()));
      }
    };
    auto& starter = engine.scene().Create("Starter").AddComponent<Starter>();
    starter.StartRoutine(starter.Run(&l, signal, c.raiseFrame, c.asStartedNow));
    engine.RunFrames(8);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0], "raise@" + std::to_string(base + c.raiseFrame));
    const std::string seen = c.seen;
    EXPECT_EQ(Log()[1], "poll@" + std::to_string(base + std::stol(seen.substr(5))));
    engine.scene().Destroy(starter.gameObject());
  }
}
