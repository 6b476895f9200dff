// Saves killed at random points: after each kill the three files read with their old or their
// new content, in the order they were saved, and a restart keeps every finished save. Seeded;
// PILLARS_KILL_TRIALS and PILLARS_KILL_SEED run more by hand.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "platform/Log.h"
#include "platform/SaveQueue.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Game = GlobalGameData;

int EnvOr(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::shared_ptr<Game::Levels> Catalogue(int count) {
  auto levels = std::make_shared<Game::Levels>();
  levels->levels.resize(count);
  return levels;
}

// Generation g of the three files: level 1 won in g moves in both modes, `skips` g; saved in
// this order, as a win and then its status are.
void SaveGeneration(int g) {
  for (auto mode : {Game::TypeOfGame::NORMAL, Game::TypeOfGame::FREESTYLE}) {
    Game::GameType = mode;
    auto& list = mode == Game::TypeOfGame::NORMAL ? Game::NormalPlayerDataList : Game::FreestylePlayerDataList;
    list->playerData[0].moves = 0;
    ProgressStore::RecordWin(static_cast<std::int16_t>(g), 3);
  }
  Game::PlayerStatus->skips = g;
  ProgressStore::SavePlayerStatus();
}

// Saves generations from `first` on with the save thread, reporting each one finished.
[[noreturn]] void SaveUntilKilled(int first, int report) {
  engine::Debug::SetSink({});
  engine::SaveQueue::SetBackground(true);
  for (int g = first; g < 999; ++g) {
    SaveGeneration(g);
    ProgressStore::Flush();
    if (::write(report, &g, sizeof g) != sizeof g) _exit(3);
  }
  for (;;) ::pause();
}

TEST(ProgressKillTest, AKillAtAnyPointOfASaveLosesNothingSaved) {
  Game::ResetForTests();
  const TempFolder folder("kill");
  const std::string dir = folder.str();
  std::vector<std::string> log;
  engine::Debug::SetSink([&](const std::string& line) { log.push_back(line); });
  ProgressStore::SetPaths(dir);
  Game::NormalLevelList = Catalogue(5);
  Game::FreestyleLevelList = Catalogue(5);
  Game::Level = 1;
  Game::ActualLevelCount = 5;
  ProgressStore::LoadPlayerData();
  ProgressStore::LoadPlayerStatus();
  SaveGeneration(1);

  std::mt19937 random(static_cast<unsigned>(EnvOr("PILLARS_KILL_SEED", 12)));
  const int trials = EnvOr("PILLARS_KILL_TRIALS", 24);
  int last = 1, insideAWrite = 0, betweenFiles = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    if (last > 900) SaveGeneration(last = 1);  // moves stay below 1000
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveUntilKilled(last + 1, pipe[1]);
    }
    ::close(pipe[1]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 30000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself: " << status;
    for (int g; ::read(pipe[0], &g, sizeof g) == sizeof g;) last = g;
    ::close(pipe[0]);
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) {
        ++insideAWrite;
        break;
      }

    log.clear();
    ProgressStore::LoadPlayerData();  // the restart
    ProgressStore::LoadPlayerStatus();
    const int normal = Game::NormalPlayerDataList->playerData[0].moves;
    const int freestyle = Game::FreestylePlayerDataList->playerData[0].moves;
    const int skips = Game::PlayerStatus->skips;
    betweenFiles += normal != skips;
    EXPECT_TRUE(last <= skips && skips <= freestyle && freestyle <= normal && normal <= skips + 1)
        << "finished " << last << ", on disk " << normal << " " << freestyle << " " << skips;
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find(".tmp-") == std::string::npos && name.find(".damaged-") == std::string::npos) << name;
    }
    SaveGeneration(last = normal);  // the next trial starts from three files of one generation
  }
  std::printf("%d kills: %d within a file's write (a temporary file left), %d between the files of one save\n",
              trials, insideAWrite, betweenFiles);
  engine::Debug::SetSink({});
  Game::ResetForTests();
}

}  // namespace
