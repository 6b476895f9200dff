// The fade routine: where it stops, how often it steps and waits, abandoning, and its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/FadeUntil.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

using engine::Routine;

// Runs one fade as a child routine and notes the frame of each step and of the parent's going on.
struct Fader : engine::Component {
  Routine Run(FadeBound bound, float start, std::vector<float> references, double seconds, int abandonAfter) {
    std::size_t next = 0;
    co_await FadeUntil(
        bound, start,
        [&] {
          steps.push_back(engine::Time::frameCount());
          return references.at(next++);
        },
        seconds, [&] { return abandonAfter >= 0 && int(next) >= abandonAfter; });
    doneAt = engine::Time::frameCount();
  }
  std::vector<long> steps;
  long doneAt = -1;
};

TEST(FadeUntil, StepsUntilTheReferencePassesItsBoundThenItsParentGoesOn) {
  const struct {
    const char* name;
    FadeBound bound;
    float start;
    std::vector<float> references;  // what each step reports
    double seconds;
    int abandonAfter;  // steps; -1: never
    std::vector<long> steps;
    long doneAt;
  } cases[] = {
      {"rises to its bound", RisesTo(0.9f), 0.01f, {0.3f, 0.6f, 0.9f, 1}, 0, -1, {0, 1, 2}, 3},
      {"falls to its bound", FallsTo(0.01f), 1, {0.5f, 0.02f, 0.01f}, 0, -1, {0, 1, 2}, 3},
      {"a value just short goes on", RisesTo(0.9f), 0, {0.89f, 0.9f}, 0, -1, {0, 1}, 2},
      {"already past: no step, no frame", RisesTo(0.9f), 0.95f, {}, 0, -1, {}, 0},
      {"timed waits between steps", FallsTo(0.1f), 1, {0.5f, 0}, 0.1, -1, {0, 3}, 6},
      {"abandoned before a step", RisesTo(0.9f), 0, {0.2f, 0.4f, 0.6f}, 0, 2, {0, 1}, 2},
  };
  for (const auto& c : cases) {
    engine::Engine engine;
    Fader* fader = nullptr;
    engine.RegisterScene(0, [&](engine::Scene& s) { fader = &s.Create("Fader").AddComponent<Fader>(); });
    engine.LoadScene(0);
    fader->StartRoutine(fader->Run(c.bound, c.start, c.references, c.seconds, c.abandonAfter));
    engine.RunFrames(10);
    EXPECT_EQ(fader->steps, c.steps) << c.name;
    EXPECT_EQ(fader->doneAt, c.doneAt) << c.name;
  }
}

}  // namespace
