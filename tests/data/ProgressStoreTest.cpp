// The progress store against real files: first run, wins, interrupted writes, damaged files,
// catalogues that grew, and the star count from disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "data/GlobalGameData.h"
#include "data/ProgressStore.h"
#include "data/SaveFormat.h"
#include "platform/Log.h"
#include "platform/SaveQueue.h"
#include "platform/Storage.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Stars = LevelSceneControllerRecords::Stars;
using PlayerData = LevelSceneControllerRecords::PlayerData;
using PlayerDataList = LevelSceneControllerRecords::PlayerDataList;
using PlayerStatus = MenuSceneControllerRecords::PlayerStatus;
using Game = GlobalGameData;

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Game::ResetForTests();
    ProgressStore::ForgetFailedSavesForTests();
    ProgressStore::SetPaths(dir);
    Game::NormalLevelList = Catalogue(5);
    Game::FreestyleLevelList = Catalogue(3);
    engine::Debug::SetSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    engine::Debug::SetSink({});
    engine::Storage::SetBeforeRenameHook({});
    engine::SaveQueue::SetBackground(false);
    ProgressStore::ForgetFailedSavesForTests();
    Game::ResetForTests();
  }

  static std::shared_ptr<Game::Levels> Catalogue(int count) {
    auto levels = std::make_shared<Game::Levels>();
    levels->levels.resize(count);
    return levels;
  }
  std::string Normal() const { return *Game::NormalPlayerDataPath; }
  std::string Freestyle() const { return *Game::FreestylePlayerDataPath; }
  std::string Status() const { return *Game::PlayerStatusDataPath; }

  static PlayerDataList ListOnDisk(const std::string& path) {
    std::string error;
    auto list = save::DecodePlayerDataList(engine::Storage::Read(path).value(), error);
    EXPECT_TRUE(list) << path << ": " << error;
    return list.value_or(PlayerDataList{});
  }
  static void WriteBytes(const std::string& path, const engine::Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static void WriteList(const std::string& path, const PlayerDataList& list) {
    WriteBytes(path, save::EncodePlayerDataList(list));
  }
  // Every file of the folder whose name contains `part`.
  std::vector<std::string> FilesWith(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().find(part) != std::string::npos) out.push_back(entry.path().string());
    return out;
  }
  void FirstRun() {
    ProgressStore::LoadPlayerData();
    ProgressStore::LoadPlayerStatus();
  }
  void Win(Game::TypeOfGame mode, int level, int moves, int stars, int expectedBefore) {
    Game::GameType = mode;
    Game::Level = static_cast<std::int16_t>(level);
    Game::ActualLevelCount = mode == Game::TypeOfGame::NORMAL ? 5 : 3;
    EXPECT_EQ(ProgressStore::RecordWin(static_cast<std::int16_t>(moves), static_cast<std::int8_t>(stars)),
              expectedBefore)
        << "level " << level << " in " << moves << " moves";
  }

  TempFolder folder{"store"};
  std::string dir = folder.str();
  std::vector<std::string> log;
};

PlayerData Entry(int n, Stars stars, int moves) {
  return PlayerData{static_cast<std::uint8_t>(n), stars, static_cast<std::int16_t>(moves)};
}

TEST_F(ProgressStoreTest, FirstRunCreatesTheThreeFilesWithTheDefaults) {
  int normalStars = -1;
  EXPECT_EQ(ProgressStore::LoadPlayerData([&](int stars) { normalStars = stars; }), 0);
  EXPECT_EQ(normalStars, 0);
  ProgressStore::LoadPlayerStatus();
  EXPECT_EQ(Normal(), dir + "/normal_levels.player");
  EXPECT_EQ(Freestyle(), dir + "/freestyle_levels.player");
  EXPECT_EQ(Status(), dir + "/player_status.player");

  const PlayerDataList normal{{Entry(1, Stars::ZERO, 0), Entry(2, Stars::MINUS, 0), Entry(3, Stars::MINUS, 0),
                               Entry(4, Stars::MINUS, 0), Entry(5, Stars::MINUS, 0)}};
  EXPECT_EQ(*Game::NormalPlayerDataList, normal);
  EXPECT_EQ(ListOnDisk(Normal()), normal);
  EXPECT_EQ(ListOnDisk(Freestyle()), ProgressStore::NewList(3));
  EXPECT_EQ(*Game::FreestylePlayerDataList, ProgressStore::NewList(3));
  std::string error;
  const PlayerStatus defaults{0, true, 1};
  EXPECT_EQ(*Game::PlayerStatus, defaults);
  EXPECT_EQ(save::DecodePlayerStatus(engine::Storage::Read(Status()).value(), error), defaults);
  EXPECT_EQ(ProgressStore::StarCountFromFiles(), 0);
  EXPECT_TRUE(log.empty());
}

// Each missing file is made again on its own: the others keep what they hold.
TEST_F(ProgressStoreTest, AMissingFileIsMadeAgainAloneAndTheOthersKeepTheirs) {
  for (const char* missing : {"status", "normal", "freestyle"}) {
    SCOPED_TRACE(missing);
    for (const auto& file : FilesWith(".player")) fs::remove(file);
    FirstRun();
    Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
    Win(Game::TypeOfGame::FREESTYLE, 1, 7, 2, 0);
    Game::PlayerStatus->skips = 6;
    ProgressStore::SavePlayerStatus();
    const PlayerDataList normal = ListOnDisk(Normal()), freestyle = ListOnDisk(Freestyle());
    const std::string gone = missing == std::string("status") ? Status() : missing == std::string("normal") ? Normal() : Freestyle();
    fs::remove(gone);
    FirstRun();
    ASSERT_TRUE(engine::Storage::Exists(gone));
    std::string error;
    const auto status = save::DecodePlayerStatus(engine::Storage::Read(Status()).value(), error);
    EXPECT_EQ(status->skips, gone == Status() ? 1 : 6);
    EXPECT_EQ(ListOnDisk(Normal()), gone == Normal() ? ProgressStore::NewList(5) : normal);
    EXPECT_EQ(ListOnDisk(Freestyle()), gone == Freestyle() ? ProgressStore::NewList(3) : freestyle);
  }
}

TEST_F(ProgressStoreTest, WinsKeepTheBetterResultAndUnlockTheNextLevel) {
  FirstRun();
  const auto N = Game::TypeOfGame::NORMAL;
  Win(N, 1, 10, 2, 0);   // first win: recorded, level 2 opens
  Win(N, 1, 10, 3, 2);   // as many moves: kept, even with more stars
  Win(N, 1, 12, 3, 2);   // more moves: kept
  Win(N, 1, 8, 1, 2);    // fewer moves: replaces, even with fewer stars
  Win(N, 2, 6, 3, 0);
  auto& list = Game::NormalPlayerDataList->playerData;
  list[3].stars = Stars::MINUS;  // level 4 locked again, level 3 recorded: a repeat still unlocks
  list[2] = Entry(3, Stars::TWO, 5);
  Win(N, 3, 5, 3, 2);
  list[4].stars = Stars::ZERO;
  Win(N, 5, 4, 3, 0);    // the last level unlocks nothing
  const PlayerDataList expected{{Entry(1, Stars::ONE, 8), Entry(2, Stars::THREE, 6), Entry(3, Stars::TWO, 5),
                                 Entry(4, Stars::ZERO, 0), Entry(5, Stars::THREE, 4)}};
  EXPECT_EQ(*Game::NormalPlayerDataList, expected);
  EXPECT_EQ(ListOnDisk(Normal()), expected);
  EXPECT_EQ(ListOnDisk(Freestyle()), ProgressStore::NewList(3));  // the other mode's file is untouched

  Win(Game::TypeOfGame::FREESTYLE, 1, 7, 3, 0);
  EXPECT_EQ(ListOnDisk(Freestyle()).playerData[0], Entry(1, Stars::THREE, 7));
  EXPECT_EQ(ListOnDisk(Freestyle()).playerData[1].stars, Stars::ZERO);
  EXPECT_EQ(ListOnDisk(Freestyle() + ".bak"), ProgressStore::NewList(3));  // the file before this save
  EXPECT_EQ(ProgressStore::StarCountFromFiles(), 1 + 3 + 2 + 3 + 3);
  EXPECT_TRUE(log.empty());
}

// With the save thread on, every read waits for the saves queued before it: a slow save of a
// win is on disk before the stars are counted or the files read again.
TEST_F(ProgressStoreTest, ReadsWaitForTheSavesQueuedBeforeThem) {
  FirstRun();
  engine::SaveQueue::SetBackground(true);
  engine::Storage::SetBeforeRenameHook([](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return true;
  });
  Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
  EXPECT_EQ(ProgressStore::StarCountFromFiles(), 3);
  Win(Game::TypeOfGame::NORMAL, 2, 9, 2, 0);
  Game::NormalPlayerDataList.reset();
  ProgressStore::LoadPlayerData();
  EXPECT_EQ(Game::NormalPlayerDataList->playerData[1], Entry(2, Stars::TWO, 9));
  Game::PlayerStatus->isSoundOn = false;
  ProgressStore::SavePlayerStatus();
  Game::PlayerStatus.reset();
  ProgressStore::LoadPlayerStatus();
  EXPECT_FALSE(Game::PlayerStatus->isSoundOn);
  engine::SaveQueue::SetBackground(false);
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(ProgressStoreTest, AWriteKilledBeforeItsRenameLeavesTheOldFile) {
  FirstRun();
  engine::Storage::SetBeforeRenameHook([](const std::string&) { return false; });
  Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
  EXPECT_EQ(Game::NormalPlayerDataList->playerData[0], Entry(1, Stars::THREE, 9));  // kept in memory
  EXPECT_EQ(ListOnDisk(Normal()), ProgressStore::NewList(5));
  Game::PlayerStatus->isSoundOn = false;
  ProgressStore::SavePlayerStatus();
  std::string error;
  EXPECT_EQ(save::DecodePlayerStatus(engine::Storage::Read(Status()).value(), error), (PlayerStatus{0, true, 1}));
  EXPECT_TRUE(FilesWith(".tmp").empty());
  int failures = 0;
  for (const auto& line : log) failures += line.rfind("pillars: could not save " + dir, 0) == 0;
  EXPECT_EQ(failures, 3) << "the status save tries the failed progress save again: " << ::testing::PrintToString(log);

  engine::Storage::SetBeforeRenameHook({});
  ProgressStore::SavePlayerStatus();
  EXPECT_FALSE(save::DecodePlayerStatus(engine::Storage::Read(Status()).value(), error)->isSoundOn);
  EXPECT_EQ(ListOnDisk(Normal()).playerData[0], Entry(1, Stars::THREE, 9));  // the next change saved it too
  EXPECT_EQ(ProgressStore::SaveProblem(), "");
}

TEST_F(ProgressStoreTest, ADamagedFileIsReplacedByItsBackup) {
  FirstRun();
  Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
  Win(Game::TypeOfGame::NORMAL, 2, 4, 2, 0);  // the backup now holds the file with level 1 won
  const engine::Bytes damaged{0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff};
  WriteBytes(Normal(), damaged);
  log.clear();

  EXPECT_EQ(ProgressStore::LoadPlayerData(), 3);
  const PlayerDataList backup{{Entry(1, Stars::THREE, 9), Entry(2, Stars::ZERO, 0), Entry(3, Stars::MINUS, 0),
                               Entry(4, Stars::MINUS, 0), Entry(5, Stars::MINUS, 0)}};
  EXPECT_EQ(*Game::NormalPlayerDataList, backup);
  EXPECT_EQ(ListOnDisk(Normal()), backup);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("pillars: " + Normal() + ": "), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("restored it from " + Normal() + ".bak"), std::string::npos) << log[0];
  const auto aside = FilesWith("normal_levels.player.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(engine::Storage::Read(aside[0]), damaged);
}

TEST_F(ProgressStoreTest, ADamagedFileWithoutBackupIsKeptAsideAndTheDefaultsUsed) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const std::vector<Case> cases = {
      {"garbage", [](const std::string& p) { WriteBytes(p, {'n', 'o', 't', ' ', 'n', 'r', 'b', 'f'}); }},
      {"empty", [](const std::string& p) { WriteBytes(p, {}); }},
      {"another root class", [](const std::string& p) { WriteBytes(p, save::EncodePlayerStatus({})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : FilesWith("")) fs::remove(file);
    c.damage(Normal());
    const engine::Bytes before = engine::Storage::Read(Normal()).value();
    log.clear();
    EXPECT_EQ(ProgressStore::LoadPlayerData(), 0);
    EXPECT_EQ(*Game::NormalPlayerDataList, ProgressStore::NewList(5));
    EXPECT_EQ(ListOnDisk(Normal()), ProgressStore::NewList(5));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("pillars: " + Normal() + ": ", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("started again from the defaults"), std::string::npos) << log[0];
    const auto aside = FilesWith("normal_levels.player.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::Storage::Read(aside[0]), before);
  }
  // A second damaged file in the same second gets a name of its own.
  WriteBytes(Status(), {1, 2, 3});
  ProgressStore::LoadPlayerStatus();
  WriteBytes(Status(), {4, 5, 6});
  ProgressStore::LoadPlayerStatus();
  EXPECT_EQ(FilesWith("player_status.player.damaged-").size(), 2u);
  EXPECT_EQ(*Game::PlayerStatus, (PlayerStatus{0, true, 1}));
}

// A file damaged while the game runs is kept aside before a save replaces it.
TEST_F(ProgressStoreTest, ASaveOverAFileDamagedSinceTheStartKeepsItFirst) {
  FirstRun();
  const engine::Bytes damaged{'n', 'o', 'p', 'e'};
  WriteBytes(Normal(), damaged);
  log.clear();
  Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
  EXPECT_EQ(ListOnDisk(Normal()).playerData.at(0), Entry(1, Stars::THREE, 9));
  const auto aside = FilesWith("normal_levels.player.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(engine::Storage::Read(aside[0]), damaged);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("kept it as " + aside[0]), std::string::npos) << log[0];
}

// The damaged file stays at its place until a copy of it is kept and a good file replaces it:
// a write cut short finds it again at the next start, and when no copy can be kept, no save
// goes over it.
TEST_F(ProgressStoreTest, ADamagedFileStaysUntilACopyIsKeptAndItsReplacementIsWritten) {
  FirstRun();
  Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
  Win(Game::TypeOfGame::NORMAL, 2, 4, 2, 0);  // the backup holds level 1 won
  const engine::Bytes damaged{0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff};
  WriteBytes(Normal(), damaged);

  const std::string mainTemp = Normal() + ".tmp";
  engine::Storage::SetBeforeRenameHook([&](const std::string& temp) { return temp.rfind(mainTemp, 0) != 0; });
  ProgressStore::LoadPlayerData();
  EXPECT_EQ(Game::NormalPlayerDataList->playerData.at(0), Entry(1, Stars::THREE, 9));
  EXPECT_EQ(engine::Storage::Read(Normal()), damaged);
  engine::Storage::SetBeforeRenameHook({});
  ProgressStore::LoadPlayerData();
  EXPECT_EQ(ListOnDisk(Normal()).playerData.at(0), Entry(1, Stars::THREE, 9));

  fs::remove(Normal() + ".bak");
  WriteBytes(Normal(), damaged);
  for (const auto& file : FilesWith(".damaged-")) fs::remove(file);
  engine::Storage::SetBeforeRenameHook([](const std::string& temp) { return temp.find(".damaged-") == std::string::npos; });
  log.clear();
  EXPECT_EQ(ProgressStore::LoadPlayerData(), 0);
  EXPECT_EQ(*Game::NormalPlayerDataList, ProgressStore::NewList(5));
  Win(Game::TypeOfGame::NORMAL, 1, 5, 3, 0);
  EXPECT_EQ(engine::Storage::Read(Normal()), damaged);
  EXPECT_TRUE(FilesWith(".damaged-").empty());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("it could not be kept aside, so it stays in place"), std::string::npos) << log[0];
  EXPECT_EQ(log[1].rfind("pillars: did not save " + Normal(), 0), 0u) << log[1];
}

TEST_F(ProgressStoreTest, AShortListGrowsWithTheCatalogueAndALongerOneIsKept) {
  // Level 3 won: the first new level opens.
  WriteList(Normal(), {{Entry(1, Stars::TWO, 5), Entry(2, Stars::ONE, 9), Entry(3, Stars::ZERO, 12)}});
  // Level 2 open but not won: the new levels stay locked.
  WriteList(Freestyle(), {{Entry(1, Stars::THREE, 4), Entry(2, Stars::ZERO, 0)}});
  int normalStars = -1;
  EXPECT_EQ(ProgressStore::LoadPlayerData([&](int s) { normalStars = s; }), 3 + 3);
  EXPECT_EQ(normalStars, 3);
  const PlayerDataList normal{{Entry(1, Stars::TWO, 5), Entry(2, Stars::ONE, 9), Entry(3, Stars::ZERO, 12),
                               Entry(4, Stars::ZERO, 0), Entry(5, Stars::MINUS, 0)}};
  const PlayerDataList freestyle{{Entry(1, Stars::THREE, 4), Entry(2, Stars::ZERO, 0), Entry(3, Stars::MINUS, 0)}};
  EXPECT_EQ(ListOnDisk(Normal()), normal);
  EXPECT_EQ(ListOnDisk(Freestyle()), freestyle);
  EXPECT_EQ(log.size(), 2u);

  Game::NormalLevelList = Catalogue(4);  // the catalogue shrank: nothing is dropped
  log.clear();
  ProgressStore::LoadPlayerData();
  EXPECT_EQ(*Game::NormalPlayerDataList, normal);
  EXPECT_TRUE(log.empty());
}

TEST_F(ProgressStoreTest, StarsFromFilesNeedBothFilesAndSkipADamagedOne) {
  WriteList(Normal(), {{Entry(1, Stars::THREE, 5), Entry(2, Stars::MINUS, 0)}});
  EXPECT_EQ(ProgressStore::StarCountFromFiles(), 0);  // no freestyle file
  WriteList(Freestyle(), {{Entry(1, Stars::TWO, 5)}});
  EXPECT_EQ(ProgressStore::StarCountFromFiles(), 5);
  WriteBytes(Freestyle(), {9, 9, 9});
  EXPECT_EQ(ProgressStore::StarCountFromFiles(), 3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(Freestyle() + ": "), std::string::npos);
  EXPECT_NE(log[0].find("its stars count as 0"), std::string::npos);
  EXPECT_EQ(engine::Storage::Read(Freestyle()), (engine::Bytes{9, 9, 9}));  // nothing is written
}

// A missing file with a good backup comes back from it: the next win must not write the
// defaults over the only copy of the old wins.
TEST_F(ProgressStoreTest, AMissingFileComesBackFromItsBackup) {
  FirstRun();
  Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
  Win(Game::TypeOfGame::NORMAL, 2, 4, 2, 0);  // the backup holds level 1 won
  Game::PlayerStatus->isSoundOn = false;
  ProgressStore::SavePlayerStatus();
  ProgressStore::SavePlayerStatus();
  fs::remove(Normal());
  fs::remove(Status());
  log.clear();
  EXPECT_EQ(ProgressStore::LoadPlayerData(), 3);
  ProgressStore::LoadPlayerStatus();
  EXPECT_EQ(Game::NormalPlayerDataList->playerData.at(0), Entry(1, Stars::THREE, 9));
  EXPECT_EQ(ListOnDisk(Normal()).playerData.at(0), Entry(1, Stars::THREE, 9));
  EXPECT_FALSE(Game::PlayerStatus->isSoundOn);
  ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_EQ(log[0], "pillars: " + Normal() + ": is missing; restored it from " + Normal() + ".bak");
  EXPECT_EQ(log[1], "pillars: " + Status() + ": is missing; restored it from " + Status() + ".bak");
}

// A file that is not a readable save (a folder in its place, one above the read limit that
// would decode) is replaced by its backup, and the replacement exists before it moves aside.
TEST_F(ProgressStoreTest, AnUnreadableFileIsKeptAsideOnlyOnceItsReplacementExists) {
  const std::string listClass = save::kListClassName;
  struct Case {
    const char* name;
    std::function<void(const std::string& path, const engine::Bytes& good)> damage;
  };
  const std::vector<Case> cases = {
      {"a folder", [](const std::string& p, const engine::Bytes&) { fs::create_directory(p); }},
      {"above the read limit",
       [&](const std::string& p, const engine::Bytes& good) {
         // The list's class name, made longer than the limit: still a list of entries.
         engine::Bytes big = good;
         auto at = std::search(big.begin(), big.end(), listClass.begin(), listClass.end());  // the member's type
         at = std::search(at + 1, big.end(), listClass.begin(), listClass.end());             // the list's record
         ASSERT_NE(at, big.end());
         const std::size_t start = std::size_t(at - big.begin()) - 2;  // two bytes of length
         const std::size_t length = listClass.size() + engine::Storage::kMaxReadBytes;
         engine::Bytes name{std::uint8_t(0x80 | (length & 0x7F)), std::uint8_t(0x80 | ((length >> 7) & 0x7F)),
                            std::uint8_t(length >> 14)};
         name.insert(name.end(), listClass.begin(), listClass.end());
         name.resize(name.size() + engine::Storage::kMaxReadBytes, 'x');
         big.erase(big.begin() + start, at + listClass.size());
         big.insert(big.begin() + start, name.begin(), name.end());
         std::string error;
         ASSERT_TRUE(save::DecodePlayerDataList(big, error)) << error;
         WriteBytes(p, big);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : FilesWith("")) fs::remove_all(file);
    FirstRun();
    Win(Game::TypeOfGame::NORMAL, 1, 9, 3, 0);
    Win(Game::TypeOfGame::NORMAL, 2, 4, 2, 0);  // the backup holds level 1 won
    const engine::Bytes good = engine::Storage::Read(Normal()).value();
    fs::remove(Normal());
    c.damage(Normal(), good);
    bool presentAtRename = false;
    engine::Storage::SetBeforeRenameHook([&](const std::string& temp) {
      if (temp.rfind(Normal() + ".tmp-", 0) == 0) presentAtRename = fs::exists(Normal());
      return true;
    });
    log.clear();
    EXPECT_EQ(ProgressStore::LoadPlayerData(), 3);
    engine::Storage::SetBeforeRenameHook({});
    EXPECT_TRUE(presentAtRename);
    EXPECT_EQ(ListOnDisk(Normal()).playerData.at(0), Entry(1, Stars::THREE, 9));
    ASSERT_EQ(FilesWith("normal_levels.player.damaged-").size(), 1u);
    ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
    EXPECT_NE(log[0].find("restored it from " + Normal() + ".bak, the damaged file is kept as"), std::string::npos) << log[0];
  }
}

// Progress that decodes but breaks what a list promises is damaged: its backup is used.
TEST_F(ProgressStoreTest, ImpossibleProgressIsDamaged) {
  struct Case {
    const char* name;
    PlayerDataList list;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"numbered out of order", {{Entry(1, Stars::ONE, 4), Entry(3, Stars::ZERO, 0)}}, "entry 1 holds level 3, not 2"},
      {"1000 moves", {{Entry(1, Stars::ONE, 1000)}}, "entry 0 has 1000 moves"},
      {"negative moves", {{Entry(1, Stars::ZERO, -1)}}, "entry 0 has -1 moves"},
      {"open after locked", {{Entry(1, Stars::MINUS, 0), Entry(2, Stars::ZERO, 0)}}, "entry 1 is open after a locked"},
      {"won and locked", {{Entry(1, Stars::ONE, 3), Entry(2, Stars::MINUS, 7)}}, "entry 1 is locked but holds"},
      {"stars without moves", {{Entry(1, Stars::THREE, 0)}}, "entry 0 has 3 stars but no move count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& file : FilesWith("")) fs::remove_all(file);
    WriteList(Normal() + ".bak", {{Entry(1, Stars::TWO, 6), Entry(2, Stars::ZERO, 0)}});
    WriteList(Normal(), c.list);
    log.clear();
    ProgressStore::LoadPlayerData();
    EXPECT_EQ(Game::NormalPlayerDataList->playerData.at(0), Entry(1, Stars::TWO, 6));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(c.problem), std::string::npos) << log[0];
    EXPECT_EQ(FilesWith("normal_levels.player.damaged-").size(), 1u);
  }
}

TEST_F(ProgressStoreTest, StaleTemporaryFilesGoAtTheStart) {
  // A running copy of this program: its file stays. The parent runs another program, as a
  // reused pid would: its file goes.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::vector<std::string> stale = {"normal_levels.player.tmp-999999999", "player_status.player.tmp-999999998",
                                          "freestyle_levels.player.bak.tmp-999999997",
                                          "normal_levels.player.tmp-" + std::to_string(::getppid())};
  const std::vector<std::string> kept = {"normal_levels.player.tmp-" + std::to_string(writer),
                                         "other.player.tmp-999999999", "normal_levels.player.tmp-12x"};
  for (const auto& name : stale) WriteBytes(dir + "/" + name, {1});
  for (const auto& name : kept) WriteBytes(dir + "/" + name, {1});
  FirstRun();
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
}

// A backup is never replaced by less: a damaged one, or one with wins that the new save lacks,
// is kept aside first, and a short file takes the longer backup's better entries before it grows.
TEST_F(ProgressStoreTest, ABackupIsNeverReplacedByLess) {
  const PlayerDataList full{{Entry(1, Stars::THREE, 4), Entry(2, Stars::TWO, 9), Entry(3, Stars::ONE, 15),
                             Entry(4, Stars::ZERO, 0), Entry(5, Stars::MINUS, 0)}};
  // A short file beside a longer backup: the backup's wins come back before the extension.
  WriteList(Normal(), {{Entry(1, Stars::THREE, 4), Entry(2, Stars::ZERO, 0)}});
  WriteList(Normal() + ".bak", full);
  EXPECT_EQ(ProgressStore::LoadPlayerData(), 6);
  EXPECT_EQ(*Game::NormalPlayerDataList, full);
  ProgressStore::Flush();
  EXPECT_EQ(ListOnDisk(Normal()), full);
  ASSERT_FALSE(FilesWith("normal_levels.player.bak.kept-").empty()) << "the backup held wins the old file lacked";
  EXPECT_EQ(ListOnDisk(FilesWith("normal_levels.player.bak.kept-")[0]), full);

  // The main file missing, its backup damaged: said once, and the backup kept aside before a
  // save links over it.
  for (const auto& file : FilesWith("")) fs::remove_all(file);
  WriteBytes(Normal() + ".bak", {1, 2, 3});
  log.clear();
  ProgressStore::LoadPlayerData();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find("started again from the defaults (the backup "), std::string::npos) << log[0];
  Game::GameType = Game::TypeOfGame::NORMAL;
  Game::Level = 1;
  Game::ActualLevelCount = 5;
  ProgressStore::RecordWin(7, 2);
  ProgressStore::Flush();
  ASSERT_EQ(FilesWith("normal_levels.player.bak.damaged-").size(), 1u);
  EXPECT_EQ(engine::Storage::Read(FilesWith("normal_levels.player.bak.damaged-")[0]), (engine::Bytes{1, 2, 3}));
}

// Every line of a restore survives a save that replaces the one waiting before it.
TEST_F(ProgressStoreTest, NoLogLineIsLostToAReplacedSave) {
  engine::SaveQueue::SetBackground(true);
  WriteBytes(Normal(), {7, 7});
  WriteList(Normal() + ".bak", {{Entry(1, Stars::ONE, 8), Entry(2, Stars::ZERO, 0)}});
  engine::SaveQueue::HoldForTests(true);  // the restore's save still waits when the extension's comes
  ProgressStore::LoadPlayerData();
  engine::SaveQueue::HoldForTests(false);
  ProgressStore::Flush();
  const auto has = [this](const std::string& part) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("restored it from " + Normal() + ".bak")) << ::testing::PrintToString(log);
  EXPECT_TRUE(has("extended it to the catalogue's 5")) << ::testing::PrintToString(log);
  EXPECT_EQ(ListOnDisk(Normal()).playerData.size(), 5u);
}

// Whatever levels are won, in any order (a script opens any level), the file reads back.
TEST_F(ProgressStoreTest, RandomPlayAlwaysReadsBack) {
  std::mt19937 random(23);
  for (int run = 0; run < 50; ++run) {
    for (const auto& file : FilesWith("")) fs::remove_all(file);
    ProgressStore::LoadPlayerData();
    for (int win = 0; win < 6; ++win) {
      Game::GameType = random() % 2 ? Game::TypeOfGame::NORMAL : Game::TypeOfGame::FREESTYLE;
      Game::ActualLevelCount = Game::GameType == Game::TypeOfGame::NORMAL ? 5 : 3;
      Game::Level = static_cast<std::int16_t>(1 + random() % std::uint32_t(Game::ActualLevelCount));
      ProgressStore::RecordWin(static_cast<std::int16_t>(1 + random() % 999), static_cast<std::int8_t>(random() % 4));
    }
    ProgressStore::Flush();
    for (const std::string& path : {Normal(), Freestyle()}) {
      const PlayerDataList list = ListOnDisk(path);
      EXPECT_EQ(save::ProgressProblem(list), "") << "run " << run << " " << path;
    }
    log.clear();
    ProgressStore::LoadPlayerData();
    EXPECT_TRUE(log.empty()) << "run " << run << ": " << ::testing::PrintToString(log);
  }
}

// A save that fails keeps the progress in play: the notice says why, the menu does not read
// the old file over it, and it is saved again once the folder takes it.
TEST_F(ProgressStoreTest, AFailedSaveStaysInPlayUntilItIsSaved) {
  FirstRun();
  const std::string aside = dir + "-moved";
  fs::rename(dir, aside);
  WriteBytes(dir, {0});  // the folder replaced by a file
  Game::GameType = Game::TypeOfGame::NORMAL;
  Game::Level = 1;
  Game::ActualLevelCount = 5;
  ProgressStore::RecordWin(12, 3);
  ProgressStore::Flush();
  EXPECT_EQ(ProgressStore::SaveProblem(), "无法打开存档文件夹");
  EXPECT_EQ(ProgressStore::LoadPlayerData(), 3);  // the menu again: the win is still there
  EXPECT_EQ(Game::NormalPlayerDataList->playerData[0], Entry(1, Stars::THREE, 12));

  fs::remove(dir);
  fs::rename(aside, dir);
  EXPECT_TRUE(ProgressStore::RetryFailedSaves());
  EXPECT_EQ(ProgressStore::SaveProblem(), "");
  EXPECT_EQ(ListOnDisk(Normal()).playerData[0], Entry(1, Stars::THREE, 12));
}

}  // namespace
