// The hint's solver from the start of every shipped level, from the start whose search takes
// longest with no skip held and with one, and from two slow starts by name.
#include <benchmark/benchmark.h>

#include <array>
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

// The start whose hint takes longest with `skips` skips held, measured once.
const Start& Hardest(int skips) {
  static const std::vector<Start> starts = ShippedStarts();
  static std::array<const Start*, 2> hardest{};
  const Start*& worst = hardest.at(std::size_t(skips));
  if (!worst) {
    double most = -1;
    for (const Start& s : starts) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(s.state, skips));
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (took > most) most = took, worst = &s;
    }
  }
  return *worst;
}

// The level is named, with the taps of its win and the nodes searched.
void HintAtTheHardestStart(benchmark::State& state) {
  const int skips = int(state.range(0));
  const Start& start = Hardest(skips);
  BoardRules::HintSearch search(start.state, skips);
  while (!search.Run(1 << 20)) {
  }
  state.SetLabel(start.name + ": " + std::to_string(search.Result().taps) + " taps, " +
                 std::to_string(search.Nodes()) + " nodes");
  for (auto _ : state) benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(start.state, skips));
}
BENCHMARK(HintAtTheHardestStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Starts that were slow by name, so that builds compare on the same level, with no skip held
// and with one (the argument).
void HintAtStart(benchmark::State& state, const char* name) {
  static const std::vector<Start> starts = ShippedStarts();
  const Start* start = nullptr;
  for (const Start& s : starts)
    if (s.name == name) start = &s;
  if (!start) return state.SkipWithError("no such level");
  const int skips = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(start->state, skips));
}
BENCHMARK_CAPTURE(HintAtStart, normal_49, "normal 49")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HintAtStart, normal_63, "normal 63")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void HintAtEveryShippedStart(benchmark::State& state) {
  static const std::vector<Start> starts = ShippedStarts();
  for (auto _ : state)
    for (const Start& s : starts) benchmark::DoNotOptimize(BoardRules::NextStepOfShortestWin(s.state, 1));
  state.SetItemsProcessed(std::int64_t(state.iterations() * starts.size()));
}
BENCHMARK(HintAtEveryShippedStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
