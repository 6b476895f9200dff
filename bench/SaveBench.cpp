// The cost of the save files: decoding a 254-level progress file, and a save as the main thread
// sees it (queued for the save thread) beside the whole save with its backup and beside one
// plain write and sync of the same bytes. Saves go to PILLARS_BENCH_DIR (default: a folder in
// the working directory, so that the syncs reach a disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SaveFormat.h"
#include "platform/Log.h"
#include "platform/SaveQueue.h"

namespace {

namespace fs = std::filesystem;

engine::Bytes Fixture() {
  std::ifstream in(PILLARS_SOURCE_DIR "/tests/fixtures/mono/progress_254.player", std::ios::binary);
  return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

void DecodeProgress254(benchmark::State& state) {
  const engine::Bytes bytes = Fixture();
  std::string error;
  for (auto _ : state) {
    auto list = save::DecodePlayerDataList(bytes, error);
    if (!list) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(list);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(DecodeProgress254)->Unit(benchmark::kMicrosecond);

void EncodeProgress254(benchmark::State& state) {
  std::string error;
  const auto list = save::DecodePlayerDataList(Fixture(), error).value();
  for (auto _ : state) benchmark::DoNotOptimize(save::EncodePlayerDataList(list));
}
BENCHMARK(EncodeProgress254)->Unit(benchmark::kMicrosecond);

// A data folder with a 254-level normal list, level 1 won, ready for more wins of level 1.
struct SaveFolder {
  SaveFolder() {
    const char* base = std::getenv("PILLARS_BENCH_DIR");
    dir = fs::path(base && *base ? base : ".") / ("pillars-save-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Debug::SetSink([](const std::string&) {});
    GlobalGameData::ResetForTests();
    auto catalogue = std::make_shared<GlobalGameData::Levels>();
    catalogue->levels.resize(254);
    GlobalGameData::NormalLevelList = catalogue;
    GlobalGameData::FreestyleLevelList = catalogue;
    ProgressStore::SetPaths(dir.string());
    ProgressStore::LoadPlayerData();
    ProgressStore::LoadPlayerStatus();
    GlobalGameData::GameType = GlobalGameData::TypeOfGame::NORMAL;
    GlobalGameData::Level = 1;
    GlobalGameData::ActualLevelCount = 254;
  }
  ~SaveFolder() {
    engine::SaveQueue::Wait();
    engine::Debug::SetSink({});
    fs::remove_all(dir);
  }
  fs::path dir;
};

// A win as the main thread pays for it; the save thread finishes it outside the timing.
void SaveOnTheMainThread(benchmark::State& state) {
  engine::SaveQueue::SetBackground(state.range(0) != 0);
  SaveFolder folder;
  for (auto _ : state) {
    ProgressStore::RecordWin(5, 3);
    state.PauseTiming();
    engine::SaveQueue::Wait();
    state.ResumeTiming();
  }
  engine::SaveQueue::SetBackground(false);
}
// The timed part is short and the syncs outside it are long: a fixed count of saves.
BENCHMARK(SaveOnTheMainThread)->Arg(1)->Arg(0)->ArgName("thread")->Iterations(40)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole save with its backup, start to end.
void WholeSave(benchmark::State& state) {
  SaveFolder folder;
  for (auto _ : state) {
    ProgressStore::RecordWin(5, 3);
    engine::SaveQueue::Wait();
  }
}
BENCHMARK(WholeSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a save cannot do better than: one write and one sync of the same bytes.
void OneWriteAndSync(benchmark::State& state) {
  SaveFolder folder;
  std::string error;
  const engine::Bytes bytes = save::EncodePlayerDataList(*GlobalGameData::NormalPlayerDataList);
  const std::string path = (folder.dir / "plain").string();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
      state.SkipWithError("write failed");
    ::close(fd);
  }
}
BENCHMARK(OneWriteAndSync)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
