// The hint's solver from the start of every shipped level, from the start whose search takes
// longest, and from two slow starts by name.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "data/LevelCatalogue.h"
#include "puzzle/HintSolver.h"

namespace {

struct Start {
  std::string name;
  BoardRules::PuzzleState state;
};

std::vector<Start> ShippedStarts() {
  std::vector<Start> out;
  for (const char* mode : {"normal", "freestyle"}) {
    const std::string path = std::string(PILLARS_SOURCE_RESOURCES "/Levels/") + mode + "_levels.json";
    std::ifstream in(path);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (const auto& level : LevelCatalogue::Parse(text, path).levels) {
      const BoardRules::Board targets = BoardRules::Targets(level.mapNumbers);
      out.push_back({std::string(mode) + " " + std::to_string(level.levelNumber),
                     BoardRules::PuzzleState(BoardRules::FromColumns(level.columns), targets, level.sequence,
                                             [] { return 0; }, 1)});
    }
  }
  return out;
}

// The start whose hint takes longest, measured once.
const Start& Hardest() {
  static const std::vector<Start> starts = ShippedStarts();
  static const Start* hardest = [] {
    const Start* worst = &starts.front();
    double most = -1;
    for (const Start& s : starts) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(s.state, 1));
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (took > most) most = took, worst = &s;
    }
    return worst;
  }();
  return *hardest;
}

void HintAtTheHardestStart(benchmark::State& state) {
  const Start& start = Hardest();
  state.SetLabel(start.name);
  for (auto _ : state) benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(start.state, 1));
}
BENCHMARK(HintAtTheHardestStart)->Unit(benchmark::kMillisecond);

// Two of the slowest starts by name, so that builds compare on the same level, with no skip
// held and with one (the argument).
void HintAtStart(benchmark::State& state, const char* name) {
  static const std::vector<Start> starts = ShippedStarts();
  const Start* start = nullptr;
  for (const Start& s : starts)
    if (s.name == name) start = &s;
  if (!start) return state.SkipWithError("no such level");
  const int skips = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(start->state, skips));
}
BENCHMARK_CAPTURE(HintAtStart, normal_101, "normal 101")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HintAtStart, normal_142, "normal 142")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void HintAtEveryShippedStart(benchmark::State& state) {
  static const std::vector<Start> starts = ShippedStarts();
  for (auto _ : state)
    for (const Start& s : starts) benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(s.state, 1));
  state.SetItemsProcessed(std::int64_t(state.iterations() * starts.size()));
}
BENCHMARK(HintAtEveryShippedStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
