// The three save files: paths, reading or creating them, the status saves, recording a win.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/GlobalGameData.h"

// Every save is atomic, runs on the save thread when that is on (in order; Flush waits for
// them), and keeps the previous good file as "<file>.bak". A missing file is restored from its
// backup when that reads. A file that does not read (damaged, of another class, or a progress
// list that breaks its own order) is replaced by its backup if that reads, else by the
// defaults, and kept as "<file>.damaged-<UTC time>" once its replacement is written; no save
// goes over a damaged file that could not be kept. A list shorter than its catalogue is
// extended, after a longer backup gave its better entries. A backup that is damaged or holds won
// levels that a save lacks is kept aside before the save replaces it. Each such event and each failed save is one "pillars: " line in the debug log.
struct ProgressStore {
  using PlayerDataList = LevelSceneControllerRecords::PlayerDataList;
  using PlayerStatus = MenuSceneControllerRecords::PlayerStatus;

  // Stores the three paths of the data folder in GlobalGameData.
  static void SetPaths(const std::string& dataFolder);

  // `LoadPlayerData`: reads or creates the normal, then the freestyle progress file into
  // GlobalGameData; returns the stars above 0 over both. `afterNormal` (may be empty) runs
  // between the two files with the normal stars alone.
  static int LoadPlayerData(const std::function<void(int normalStars)>& afterNormal = {});
  // `LoadPlayerStatus`: reads or creates the status file into GlobalGameData.
  static void LoadPlayerStatus();
  // Writes GlobalGameData's PlayerStatus to the status file.
  static void SavePlayerStatus();

  // The progress part of a won level in the current mode (GameType, Level, ActualLevelCount):
  // keeps the better result, unlocks the next level, rewrites the file. Returns the entry's
  // stars before this win (-1 .. 3).
  static int RecordWin(std::int16_t totalMoves, std::int8_t remainingStars);

  // Stars above 0 over both progress files read from disk; 0 unless both files exist.
  static int StarCountFromFiles();

  // Removes temporary files of the three files (and their backups) left by a killed process.
  static void RemoveStaleTemporaries();
  // Returns once every save requested so far is on disk.
  static void Flush();

  // Why the last save of some file did not reach the disk, as a player reads it (in the current language), or
  // "" when every file holds what was last saved. Such progress stays in GlobalGameData: the
  // menu does not read the file over it, and the next change or the end saves it again.
  static std::string SaveProblem();
  // Tries every failed save again and waits for them; true when none is left failing.
  static bool RetryFailedSaves();
  // Clears the failed saves and waiting log lines (tests start clean).
  static void ForgetFailedSavesForTests();

  // A new progress list for a catalogue of `levelCount` levels.
  static PlayerDataList NewList(std::size_t levelCount);
};
