// The three save files: read or created at the menu's start, rewritten whole after each change.
// Saves are atomic, run off the main thread, and keep the previous good file as "<file>.bak";
// a damaged file is never overwritten before it is kept: then the backup is restored, or the
// defaults used.
#include "data/ProgressStore.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "data/SaveFormat.h"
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

// Writes `record` over `path` atomically, now. A good file already there becomes
// "<path>.bak"; a damaged one is kept aside under "<path>.damaged-<UTC time>", after the
// replacement is written and before it takes the file's place; when it cannot be kept,
// nothing is written. `note` (may be empty) is the reader's account of the damage: the line
// logged then names where the damaged file went. Failures are logged; the old file is intact.
template <class R>
void WriteNow(const std::string& path, const R& record, const Codec<R>& codec, const std::string& note) {
  const engine::Bytes bytes = codec.encode(record);
  if (bytes.empty()) {
    Log("could not save " + path + ": the record could not be encoded; the game goes on with the data in memory");
    return;
  }
  engine::Storage::KeepOld keep;
  std::optional<engine::Bytes> old;
  std::string reason, report;
  if (engine::Storage::Exists(path)) {
    old = engine::Storage::Read(path);
    const bool good = Decode(old, codec, reason).has_value();
    keep.mode = good ? engine::Storage::KeepOld::Mode::AsBackup : engine::Storage::KeepOld::Mode::Aside;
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
}

// Saves `record` over `path` on the save thread (or at once without one), in order with the
// other saves; a save of the same file still waiting is replaced.
template <class R>
void Save(const std::string& path, const R& record, const Codec<R>& codec, std::string note = "") {
  engine::SaveQueue::Submit(path, [path, record, &codec, note = std::move(note)] { WriteNow(path, record, codec, note); });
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
    if (present) note = path + ": " + reason + "; started again from the defaults (the backup " + backupReason + ")";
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

// Reads or creates one mode's progress file into `list`; returns its stars above 0.
int LoadList(const std::optional<std::string>& pathSlot, const char* name,
             const std::shared_ptr<GlobalGameData::Levels>& catalogue, std::shared_ptr<PlayerDataList>& list) {
  const std::string& path = PathOf(pathSlot, name);
  if (!catalogue) throw std::logic_error("the level catalogues are not loaded");
  const std::size_t count = catalogue->levels.size();
  bool fresh = false;
  PlayerDataList read = ReadOrCreate(path, kListCodec, [count] { return ProgressStore::NewList(count); }, fresh);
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
