// Frame routines: first step at once, per-frame and timed resumption, ending with owner and scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"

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
  int ticks = 0;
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
    StartRoutine(Work());  // refused: its object is going
    co_await NextFrame{};
    ++n;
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
