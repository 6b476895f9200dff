// The three save files: read or created at the menu's start, rewritten whole after each change.
// Saves are atomic, run off the main thread, and keep the previous good file as "<file>.bak";
// a damaged file is never overwritten before it is kept: then the backup is restored, or the
// defaults used.
#include "data/ProgressStore.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "data/SaveFormat.h"
#include "data/Texts.h"
#include "platform/Log.h"
#include "platform/SaveQueue.h"
#include "platform/Storage.h"

namespace {

using Stars = LevelSceneControllerRecords::Stars;
using PlayerDataList = ProgressStore::PlayerDataList;
using PlayerStatus = ProgressStore::PlayerStatus;

void Log(const std::string& line) { engine::Debug::Log("pillars: " + line); }

// How one kind of save file turns into its record and back.
template <class R>
struct Codec {
  std::optional<R> (*decode)(const engine::Bytes&, std::string&);
  engine::Bytes (*encode)(const R&);
};
// A progress file that decodes but breaks what a list promises is damaged too.
std::optional<PlayerDataList> DecodeCheckedList(const engine::Bytes& bytes, std::string& error) {
  std::optional<PlayerDataList> list = save::DecodePlayerDataList(bytes, error);
  if (list) {
    error = save::ProgressProblem(*list);
    if (!error.empty()) return std::nullopt;
  }
  return list;
}
const Codec<PlayerDataList> kListCodec{DecodeCheckedList, save::EncodePlayerDataList};
const Codec<PlayerStatus> kStatusCodec{save::DecodePlayerStatus, save::EncodePlayerStatus};

// The record in `bytes` (a file's content, or nullopt when it could not be read), or nullopt
// with the reason in `reason`.
template <class R>
std::optional<R> Decode(const std::optional<engine::Bytes>& bytes, const Codec<R>& codec, std::string& reason) {
  if (!bytes) {
    reason = "cannot be read (missing, not a file, unreadable or larger than " +
             std::to_string(engine::Storage::kMaxReadBytes) + " bytes)";
    return std::nullopt;
  }
  std::string error;
  std::optional<R> record = codec.decode(*bytes, error);
  if (!record) reason = error.empty() ? "is damaged" : error;
  return record;
}

// The record in `path`, or nullopt with the reason in `reason`.
template <class R>
std::optional<R> ReadRecord(const std::string& path, const Codec<R>& codec, std::string& reason) {
  return Decode(engine::Storage::Read(path), codec, reason);
}

// The current UTC time as 20240611T101500Z.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Saves that did not reach the disk, by path: why (for the notice) and the save to try again.
// Saves run on their own thread, so this is shared under a lock.
struct Unsaved {
  TextId why;
  std::function<void()> retry;
};
std::mutex& UnsavedLock() {
  static std::mutex mutex;
  return mutex;
}
std::map<std::string, Unsaved>& UnsavedSaves() {
  static std::map<std::string, Unsaved> saves;
  return saves;
}
// Log lines of saves asked for but not yet written, by path: a save that replaces a waiting
// one of the same file takes its lines over, so none is lost.
std::map<std::string, std::vector<std::string>>& WaitingNotes() {
  static std::map<std::string, std::vector<std::string>> notes;
  return notes;
}

// What a player reads about a failed save, from the error that the storage gave.
TextId FailureText(const std::string& error) {
  const auto says = [&error](int err) { return error.find(std::strerror(err)) != std::string::npos; };
  if (says(ENOSPC) || says(EDQUOT)) return TextId::SaveDiskFull;
  if (says(EROFS)) return TextId::SaveReadOnly;
  if (says(EACCES) || says(EPERM)) return TextId::SaveNoPermission;
  if (says(ENOENT) || says(ENOTDIR)) return TextId::SaveNoFolder;
  if (error.rfind("refusing to save", 0) == 0) return TextId::SaveUnsafeFolder;
  return TextId::SaveError;
}

void NoteOutcome(const std::string& path, const std::string& error, std::function<void()> retry) {
  std::lock_guard lock(UnsavedLock());
  if (error.empty()) UnsavedSaves().erase(path);
  else UnsavedSaves()[path] = Unsaved{FailureText(error), std::move(retry)};
}

// Keeps the backup of `path` aside when it is damaged, or holds won levels that `record` (the
// old file, which is to take its place) lacks. False when it should be kept but could not be.
template <class R>
bool KeepBackupIfBetter(const std::string& path, const R& record, const Codec<R>& codec) {
  const std::string backup = path + ".bak";
  if (!engine::Storage::Exists(backup)) return true;
  std::string reason, kind;
  const std::optional<R> old = Decode(engine::Storage::Read(backup), codec, reason);
  if (!old) kind = "damaged";
  else if constexpr (std::is_same_v<R, PlayerDataList>) {
    for (std::size_t k = 0; k < old->playerData.size() && kind.empty(); ++k)
      if (old->playerData[k].moves > 0 && (k >= record.playerData.size() || record.playerData[k].moves == 0))
        kind = "kept";
    if (!kind.empty()) reason = "holds won levels that the file replacing it lacks";
  }
  if (kind.empty()) return true;
  std::string keptAs;
  if (const std::string error = engine::Storage::KeepCopy(backup, backup + "." + kind + "-" + UtcStamp(), keptAs);
      !error.empty()) {
    Log(backup + ": " + reason + " and " + error + "; this save leaves it in place");
    return false;
  }
  Log(backup + ": " + reason + "; kept it as " + keptAs + " before saving");
  return true;
}

// Writes `record` over `path` atomically, now. A good file already there becomes
// "<path>.bak"; a damaged one is kept aside under "<path>.damaged-<UTC time>", after the
// replacement is written and before it takes the file's place; when it cannot be kept,
// nothing is written. `note` (may be empty) is the reader's account of the damage: the line
// logged then names where the damaged file went. Failures are logged; the old file is intact.
template <class R>
std::string WriteNow(const std::string& path, const R& record, const Codec<R>& codec, const std::string& note) {
  const engine::Bytes bytes = codec.encode(record);
  if (bytes.empty()) {
    Log("could not save " + path + ": the record could not be encoded; the game goes on with the data in memory");
    return "the record could not be encoded";
  }
  engine::Storage::KeepOld keep;
  std::optional<engine::Bytes> old;
  std::string reason, report;
  if (engine::Storage::Exists(path)) {
    old = engine::Storage::Read(path);
    const std::optional<R> previous = Decode(old, codec, reason);
    keep.mode = !previous ? engine::Storage::KeepOld::Mode::Aside
                : KeepBackupIfBetter(path, *previous, codec) ? engine::Storage::KeepOld::Mode::AsBackup
                                                             : engine::Storage::KeepOld::Mode::Drop;
    const bool good = previous.has_value();
    keep.path = good ? path + ".bak" : path + ".damaged-" + UtcStamp();
    keep.oldBytes = old ? &*old : nullptr;
    keep.report = &report;
  }
  const bool aside = keep.mode == engine::Storage::KeepOld::Mode::Aside;
  const std::string error = engine::Storage::WriteAtomic(path, bytes, keep);
  if (aside && error.rfind(engine::Storage::kCannotKeepAside, 0) == 0) {
    if (!note.empty()) Log(note + " (it could not be kept aside, so it stays in place)");
    else Log("did not save " + path + ": the file there " + reason + " and " + error + "; the game goes on with the data in memory");
  } else if (!error.empty()) {
    if (!note.empty()) Log(note);
    Log("could not save " + path + ": " + error + "; the game goes on with the data in memory");
  } else if (aside) {
    Log(note.empty() ? path + ": " + reason + "; kept it as " + report + " before saving over it"
                     : note + ", the damaged file is kept as " + report);
  } else if (!report.empty()) {
    Log("saved " + path + " but " + report);
  } else if (!note.empty()) {
    Log(note);
  }
  return error;
}

// Saves `record` over `path` on the save thread (or at once without one), in order with the
// other saves; a save of the same file still waiting is replaced, its log lines kept. A save
// that fails is remembered (for the notice and to try again) until one of that file succeeds.
// Each change also tries the other files whose last save failed once more.
template <class R>
void Save(const std::string& path, const R& record, const Codec<R>& codec, std::string note = "",
          bool retryOthers = true) {
  std::vector<std::function<void()>> retries;
  {
    std::lock_guard lock(UnsavedLock());
    if (!note.empty()) WaitingNotes()[path].push_back(std::move(note));
    if (retryOthers)
      for (const auto& [other, unsaved] : UnsavedSaves())
        if (other != path) retries.push_back(unsaved.retry);
  }
  std::function<void()> job = [path, record, &codec] {
    std::vector<std::string> notes;
    {
      std::lock_guard lock(UnsavedLock());
      if (auto it = WaitingNotes().find(path); it != WaitingNotes().end()) {
        notes = std::move(it->second);
        WaitingNotes().erase(it);
      }
    }
    // The last line goes with the outcome of the write; earlier ones (of replaced saves) first.
    const std::string last = notes.empty() ? "" : notes.back();
    for (std::size_t i = 0; i + 1 < notes.size(); ++i) Log(notes[i]);
    const std::string error = WriteNow(path, record, codec, last);
    NoteOutcome(path, error, [path, record, &codec] { Save(path, record, codec, "", false); });
  };
  engine::SaveQueue::Submit(path, std::move(job));
  for (const auto& retry : retries) retry();
}

// The record last asked to be saved to `path` did not reach the disk.
bool IsUnsaved(const std::string& path) {
  engine::SaveQueue::Wait();
  std::lock_guard lock(UnsavedLock());
  return UnsavedSaves().count(path) > 0;
}

// Reads `path`, or creates it when missing: from its backup if that reads, else from
// `defaults()`. A file that does not read is kept aside and replaced by its backup if that
// reads, else by the defaults; when it cannot be kept aside it stays as it is and the game
// runs on the replacement in memory. `fresh` tells whether the result is new defaults (their
// stars do not count).
template <class R, class Defaults>
R ReadOrCreate(const std::string& path, const Codec<R>& codec, Defaults defaults, bool& fresh) {
  engine::SaveQueue::Wait();  // the files as last saved
  fresh = false;
  const std::string backup = path + ".bak";
  std::string reason = "is missing";
  const bool present = engine::Storage::Exists(path);
  if (present)
    if (std::optional<R> record = ReadRecord(path, codec, reason)) return *record;
  std::string backupReason = "does not exist";
  std::optional<R> restored =
      engine::Storage::Exists(backup) ? ReadRecord(backup, codec, backupReason) : std::nullopt;
  std::string note;
  if (restored) {
    note = path + ": " + reason + "; restored it from " + backup;
  } else {
    fresh = true;
    restored = defaults();
    if (present || engine::Storage::Exists(backup))
      note = path + ": " + reason + "; started again from the defaults (the backup " + backupReason + ")";
  }
  Save(path, *restored, codec, note);
  return *restored;
}

int StarsAbove0(const PlayerDataList& list) {
  int stars = 0;
  for (const auto& entry : list.playerData)
    if (static_cast<int>(entry.stars) > 0) stars += static_cast<int>(entry.stars);
  return stars;
}

// Appends entries for levels that the catalogue gained since the list was written: locked,
// except the first new one when the last old level has a recorded win.
bool Extend(PlayerDataList& list, std::size_t levelCount) {
  auto& entries = list.playerData;
  if (entries.size() >= levelCount) return false;
  bool unlock = entries.empty() ||
                (static_cast<int>(entries.back().stars) >= 0 && entries.back().moves > 0);
  while (entries.size() < levelCount) {
    LevelSceneControllerRecords::PlayerData entry;
    entry.levelNumber = static_cast<std::uint8_t>(entries.size() + 1);
    entry.stars = unlock ? Stars::ZERO : Stars::MINUS;
    entries.push_back(entry);
    unlock = false;
  }
  return true;
}

const std::string& PathOf(const std::optional<std::string>& path, const char* name) {
  if (!path) throw std::logic_error(std::string(name) + " is not set");
  return *path;
}

// Whether entry `a` records more than `b`: a win beats none (fewer moves beat more), an open
// level beats a locked one.
bool Better(const LevelSceneControllerRecords::PlayerData& a, const LevelSceneControllerRecords::PlayerData& b) {
  if (a.moves > 0) return b.moves == 0 || a.moves < b.moves;
  return b.moves == 0 && a.stars == Stars::ZERO && b.stars == Stars::MINUS;
}

// Takes the better entry of `other` wherever it holds more than `list` (and the entries that
// `list` lacks); returns how many entries changed. Two lists that read give one that reads.
std::size_t TakeBetter(PlayerDataList& list, const PlayerDataList& other) {
  std::size_t changed = 0;
  auto& entries = list.playerData;
  for (std::size_t k = 0; k < other.playerData.size(); ++k) {
    if (k >= entries.size()) entries.push_back(other.playerData[k]);
    else if (Better(other.playerData[k], entries[k])) entries[k] = other.playerData[k];
    else continue;
    ++changed;
  }
  return changed;
}

// Reads or creates one mode's progress file into `list`; returns its stars above 0. Progress
// in memory that could not be saved is kept (and saved again), not read over.
int LoadList(const std::optional<std::string>& pathSlot, const char* name,
             const std::shared_ptr<GlobalGameData::Levels>& catalogue, std::shared_ptr<PlayerDataList>& list) {
  const std::string& path = PathOf(pathSlot, name);
  if (!catalogue) throw std::logic_error("the level catalogues are not loaded");
  const std::size_t count = catalogue->levels.size();
  if (list && IsUnsaved(path)) {
    Extend(*list, count);
    Save(path, *list, kListCodec);
    return StarsAbove0(*list);
  }
  bool fresh = false;
  PlayerDataList read = ReadOrCreate(path, kListCodec, [count] { return ProgressStore::NewList(count); }, fresh);
  if (read.playerData.size() < count) {
    // A longer backup holds what a short file may have lost: its better entries come first.
    std::string reason;
    if (std::optional<PlayerDataList> backup = ReadRecord(path + ".bak", kListCodec, reason);
        backup && backup->playerData.size() > read.playerData.size()) {
      const std::size_t held = read.playerData.size();
      if (const std::size_t taken = TakeBetter(read, *backup); taken > 0) {
        Log(path + ": held " + std::to_string(held) + " levels; took " + std::to_string(taken) +
            " entries from the longer backup " + path + ".bak");
        Save(path, read, kListCodec);
      }
    }
  }
  const std::size_t before = read.playerData.size();
  if (Extend(read, count)) {
    Log(path + ": held " + std::to_string(before) + " levels; extended it to the catalogue's " +
        std::to_string(count));
    Save(path, read, kListCodec);
  }
  list = std::make_shared<PlayerDataList>(std::move(read));
  return fresh ? 0 : StarsAbove0(*list);
}

}  // namespace

void ProgressStore::SetPaths(const std::string& dataFolder) {
  GlobalGameData::NormalPlayerDataPath = dataFolder + "/normal_levels.player";
  GlobalGameData::FreestylePlayerDataPath = dataFolder + "/freestyle_levels.player";
  GlobalGameData::PlayerStatusDataPath = dataFolder + "/player_status.player";
}

int ProgressStore::LoadPlayerData(const std::function<void(int normalStars)>& afterNormal) {
  RemoveStaleTemporaries();
  const int normal = LoadList(GlobalGameData::NormalPlayerDataPath, "NormalPlayerDataPath",
                              GlobalGameData::NormalLevelList, GlobalGameData::NormalPlayerDataList);
  if (afterNormal) afterNormal(normal);
  const int freestyle = LoadList(GlobalGameData::FreestylePlayerDataPath, "FreestylePlayerDataPath",
                                 GlobalGameData::FreestyleLevelList, GlobalGameData::FreestylePlayerDataList);
  return normal + freestyle;
}

void ProgressStore::LoadPlayerStatus() {
  const std::string& path = PathOf(GlobalGameData::PlayerStatusDataPath, "PlayerStatusDataPath");
  if (GlobalGameData::PlayerStatus && IsUnsaved(path)) {
    Save(path, *GlobalGameData::PlayerStatus, kStatusCodec);
    return;
  }
  bool fresh = false;
  GlobalGameData::PlayerStatus =
      std::make_shared<PlayerStatus>(ReadOrCreate(path, kStatusCodec, [] { return PlayerStatus{}; }, fresh));
}

void ProgressStore::SavePlayerStatus() {
  if (!GlobalGameData::PlayerStatus) throw std::logic_error("PlayerStatus is not loaded");
  Save(PathOf(GlobalGameData::PlayerStatusDataPath, "PlayerStatusDataPath"), *GlobalGameData::PlayerStatus,
       kStatusCodec);
}

int ProgressStore::RecordWin(std::int16_t totalMoves, std::int8_t remainingStars) {
  const bool normal = GlobalGameData::GameType == GlobalGameData::TypeOfGame::NORMAL;
  const auto& list = normal ? GlobalGameData::NormalPlayerDataList : GlobalGameData::FreestylePlayerDataList;
  const std::string& path = normal ? PathOf(GlobalGameData::NormalPlayerDataPath, "NormalPlayerDataPath")
                                   : PathOf(GlobalGameData::FreestylePlayerDataPath, "FreestylePlayerDataPath");
  if (!list) throw std::logic_error("the progress list of the mode is not loaded");
  auto& entries = list->playerData;
  const int level = GlobalGameData::Level;
  auto& entry = entries.at(static_cast<std::size_t>(level - 1));
  const int before = static_cast<int>(entry.stars);
  if (entry.moves == 0 || totalMoves < entry.moves) {
    entry.moves = totalMoves;
    entry.stars = static_cast<Stars>(remainingStars);
  }
  if (level < GlobalGameData::ActualLevelCount && entries.at(static_cast<std::size_t>(level)).stars == Stars::MINUS)
    entries.at(static_cast<std::size_t>(level)).stars = Stars::ZERO;
  // A level opened out of turn (a script's `level`): what lies before it opens too, so the
  // locked levels still form one run at the end and the file reads back.
  for (int k = 0; k + 1 < level; ++k)
    if (entries.at(static_cast<std::size_t>(k)).stars == Stars::MINUS) entries[static_cast<std::size_t>(k)].stars = Stars::ZERO;
  Save(path, *list, kListCodec);
  return before;
}

int ProgressStore::StarCountFromFiles() {
  const auto& normal = GlobalGameData::NormalPlayerDataPath;
  const auto& freestyle = GlobalGameData::FreestylePlayerDataPath;
  engine::SaveQueue::Wait();
  if (!normal || !freestyle || !engine::Storage::Exists(*normal) || !engine::Storage::Exists(*freestyle)) return 0;
  int stars = 0;
  for (const std::string* path : {&*normal, &*freestyle}) {
    std::string reason;
    if (std::optional<PlayerDataList> list = ReadRecord(*path, kListCodec, reason))
      stars += StarsAbove0(*list);
    else
      Log(*path + ": " + reason + "; its stars count as 0 for the skips");
  }
  return stars;
}

void ProgressStore::RemoveStaleTemporaries() {
  engine::SaveQueue::Wait();  // no write of ours is under way
  std::string folder;
  std::vector<std::string> names;
  for (const auto& path : {GlobalGameData::NormalPlayerDataPath, GlobalGameData::FreestylePlayerDataPath,
                           GlobalGameData::PlayerStatusDataPath}) {
    if (!path) continue;
    folder = std::filesystem::path(*path).parent_path().string();
    const std::string name = std::filesystem::path(*path).filename().string();
    names.insert(names.end(), {name, name + ".bak"});
  }
  if (!names.empty()) engine::Storage::RemoveStaleTemporaries(folder.empty() ? "." : folder, names);
}

void ProgressStore::Flush() { engine::SaveQueue::Wait(); }

std::string ProgressStore::SaveProblem() {
  std::lock_guard lock(UnsavedLock());
  return UnsavedSaves().empty() ? "" : Texts::Get(UnsavedSaves().begin()->second.why);
}

bool ProgressStore::RetryFailedSaves() {
  engine::SaveQueue::Wait();
  std::vector<std::function<void()>> retries;
  {
    std::lock_guard lock(UnsavedLock());
    for (const auto& [path, unsaved] : UnsavedSaves()) retries.push_back(unsaved.retry);
  }
  for (const auto& retry : retries) retry();
  engine::SaveQueue::Wait();
  return SaveProblem().empty();
}

void ProgressStore::ForgetFailedSavesForTests() {
  engine::SaveQueue::Wait();
  std::lock_guard lock(UnsavedLock());
  UnsavedSaves().clear();
  WaitingNotes().clear();
}

ProgressStore::PlayerDataList ProgressStore::NewList(std::size_t levelCount) {
  PlayerDataList list;
  for (std::size_t i = 0; i < levelCount; ++i) {
    LevelSceneControllerRecords::PlayerData entry;
    entry.levelNumber = static_cast<std::uint8_t>(i + 1);
    entry.stars = i == 0 ? Stars::ZERO : Stars::MINUS;
    list.playerData.push_back(entry);
  }
  return list;
}
