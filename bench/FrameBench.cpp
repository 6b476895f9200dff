// Frame time of a scene: engine frames headless, draw-list collection, and offscreen rendering.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/RenderTestScene.h"

#if PILLARS_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif

#if PILLARS_BENCH_PUZZLE
#include "data/LevelStart.h"
#include "platform/Resources.h"
#include "platform/Storage.h"
#include "scenes/Scenes.h"
#endif

namespace {

enum SceneChoice { kTestScene = 0, kPuzzleScene = 1 };

// Peak resident memory of the process so far, in MiB.
double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

// Loads the chosen scene into `engine`; false (with the reason) when it cannot be.
bool LoadScene(engine::Engine& engine, SceneChoice choice, std::string& why) {
  if (choice == kTestScene) {
    engine.RegisterScene(0, render_test::BuildScene);
    engine.LoadScene(0);
    return true;
  }
#if PILLARS_BENCH_PUZZLE
  engine::Resources::SetRoot(PILLARS_SOURCE_RESOURCES);
  const auto data = std::filesystem::temp_directory_path() / "pillars_bench_data";
  engine::Storage::SetDataFolder(data.string());
  why = StartLevel(GlobalGameData::TypeOfGame::NORMAL, 1);
  if (!why.empty()) return false;
  RegisterScenes(engine);
  engine.LoadScene(2);
  return true;
#else
  why = "built without PILLARS_BENCH_PUZZLE";
  return false;
#endif
}

void Finish(benchmark::State& state) {
  state.counters["peak_rss_MiB"] = PeakRssMiB();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One engine frame without drawing: input, updates, routines, messages.
void BM_FrameHeadless(benchmark::State& state, SceneChoice choice) {
  engine::HeadlessBackend backend;
  backend.recordFrames = false;
  engine::Engine engine(&backend);
  std::string why;
  if (!LoadScene(engine, choice, why)) return state.SkipWithError(why.c_str());
  engine.RunFrames(10);
  for (auto _ : state) engine.Frame();
  Finish(state);
}

// Collecting what a frame shows, as the headless backend records and the renderer draws it.
void BM_CollectDrawList(benchmark::State& state, SceneChoice choice) {
  engine::Engine engine;
  std::string why;
  if (!LoadScene(engine, choice, why)) return state.SkipWithError(why.c_str());
  engine.RunFrames(10);
  for (auto _ : state) benchmark::DoNotOptimize(engine::CollectDrawList(engine));
  Finish(state);
}

#if PILLARS_HAVE_SDL
// One frame rendered offscreen at 540 x 960 and waited for, so the GPU's work is counted;
// with 4x multisampling as the window has it, and without.
void BM_FrameRendered(benchmark::State& state, SceneChoice choice, int samples) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowConfig config;
  config.fixedStep = true;
  config.audio = false;
  config.samples = samples;
  std::unique_ptr<engine::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::SdlBackend>(config);
  } catch (const engine::WindowError& e) {
    return state.SkipWithError(e.what());
  }
  backend->waitForGpu = true;
  backend->drawEveryFrame = true;  // the cost of drawing, not of skipping a still frame
  engine::Engine engine(backend.get());
  std::string why;
  if (!LoadScene(engine, choice, why)) return state.SkipWithError(why.c_str());
  engine.RunFrames(10);
  const engine::DrawList list = engine::CollectDrawList(engine);
  for (auto _ : state) engine.Frame();
  state.counters["items"] = double(list.meshes.size() + list.world.size() + list.ui.size());
  Finish(state);
}
#endif

// Headless first: peak memory only grows, so each figure includes what ran before it.
BENCHMARK_CAPTURE(BM_FrameHeadless, test_scene, kTestScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CollectDrawList, test_scene, kTestScene)->Unit(benchmark::kMicrosecond);
#if PILLARS_BENCH_PUZZLE
BENCHMARK_CAPTURE(BM_FrameHeadless, puzzle_scene, kPuzzleScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CollectDrawList, puzzle_scene, kPuzzleScene)->Unit(benchmark::kMicrosecond);
#endif
#if PILLARS_HAVE_SDL
BENCHMARK_CAPTURE(BM_FrameRendered, test_scene_msaa4, kTestScene, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FrameRendered, test_scene_plain, kTestScene, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
#if PILLARS_BENCH_PUZZLE
BENCHMARK_CAPTURE(BM_FrameRendered, puzzle_scene_msaa4, kPuzzleScene, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FrameRendered, puzzle_scene_plain, kPuzzleScene, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
#endif

}  // namespace

BENCHMARK_MAIN();
