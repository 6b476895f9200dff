// The three save files: read or created at the menu's start, rewritten whole after each change.
// Saves are atomic and keep the previous good file as "<file>.bak"; a damaged file is never
// overwritten before a copy of it is kept: then the backup is restored, or the defaults used.
#include "data/ProgressStore.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "data/SaveFormat.h"
#include "platform/Log.h"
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
const Codec<PlayerDataList> kListCodec{save::DecodePlayerDataList, save::EncodePlayerDataList};
const Codec<PlayerStatus> kStatusCodec{save::DecodePlayerStatus, save::EncodePlayerStatus};

// The record in `bytes` (a file's content, or nullopt when it could not be read), or nullopt
// with the reason in `reason`.
template <class R>
std::optional<R> Decode(const std::optional<engine::Bytes>& bytes, const Codec<R>& codec, std::string& reason) {
  if (!bytes) {
    reason = "cannot be read";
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

// Keeps a damaged file, whose content is `bytes` (nullopt: unreadable), under a name not yet
// taken and returns that name, or "" on failure. The bytes are copied, so `path` itself stays
// in place until a good file replaces it atomically: a crash in between finds the damaged
// file again, never no file at all.
std::string KeepAside(const std::string& path, const std::optional<engine::Bytes>& bytes) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  for (int n = 2; engine::Storage::Exists(target); ++n) target = base + "-" + std::to_string(n);
  if (bytes) return engine::Storage::WriteAtomic(target, *bytes).empty() ? target : std::string();
  std::error_code ec;  // unreadable: it can still be moved
  std::filesystem::rename(path, target, ec);
  return ec ? std::string() : target;
}

// Writes `record` over `path` atomically. A good file already there becomes "<path>.bak"
// first; a damaged one is kept aside first (unless `damagedKept`), and when it cannot be,
// nothing is written. On failure logs one line and returns false; the old file is then intact.
template <class R>
bool WriteRecord(const std::string& path, const R& record, const Codec<R>& codec, bool damagedKept = false) {
  engine::Storage::EnsureFolder(std::filesystem::path(path).parent_path().string());
  const engine::Bytes bytes = codec.encode(record);
  if (bytes.empty()) {
    Log("could not save " + path + ": the record could not be encoded; the game goes on with the data in memory");
    return false;
  }
  std::string backupError, reason;
  if (engine::Storage::Exists(path)) {
    const std::optional<engine::Bytes> old = engine::Storage::Read(path);
    if (Decode(old, codec, reason)) {
      backupError = engine::Storage::WriteAtomic(path + ".bak", *old);
    } else if (!damagedKept) {
      const std::string aside = KeepAside(path, old);
      if (aside.empty()) {
        Log("did not save " + path + ": the file there " + reason +
            " and could not be kept aside; the game goes on with the data in memory");
        return false;
      }
      Log(path + ": " + reason + "; kept it as " + aside + " before saving over it");
    }
  }
  const std::string error = engine::Storage::WriteAtomic(path, bytes);
  if (!error.empty()) {
    Log("could not save " + path + ": " + error + "; the game goes on with the data in memory");
    return false;
  }
  if (!backupError.empty()) Log("saved " + path + " but could not back up its previous version: " + backupError);
  return true;
}

// Reads `path`, or creates it from `defaults()` when missing. A file that does not read is
// kept aside and replaced by its backup if that reads, else by the defaults. A file that
// cannot be kept aside stays as it is; the game runs on the replacement in memory.
// `fresh` tells whether the result is new defaults (their stars do not count).
template <class R, class Defaults>
R ReadOrCreate(const std::string& path, const Codec<R>& codec, Defaults defaults, bool& fresh) {
  fresh = false;
  if (!engine::Storage::Exists(path)) {
    fresh = true;
    R record = defaults();
    WriteRecord(path, record, codec);
    return record;
  }
  std::string reason;
  const std::optional<engine::Bytes> bytes = engine::Storage::Read(path);
  if (std::optional<R> record = Decode(bytes, codec, reason)) return *record;
  const std::string aside = KeepAside(path, bytes);
  const std::string kept = aside.empty() ? " (it could not be kept aside, so it stays in place)"
                                         : ", the damaged file is kept as " + aside;
  const std::string backup = path + ".bak";
  std::string backupReason = "does not exist";
  std::optional<R> restored =
      engine::Storage::Exists(backup) ? ReadRecord(backup, codec, backupReason) : std::nullopt;
  if (restored) {
    Log(path + ": " + reason + "; restored it from " + backup + kept);
    if (!aside.empty()) WriteRecord(path, *restored, codec, true);
    return *restored;
  }
  Log(path + ": " + reason + "; started again from the defaults" + kept + " (the backup " + backupReason + ")");
  fresh = true;
  R record = defaults();
  if (!aside.empty()) WriteRecord(path, record, codec, true);
  return record;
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
    WriteRecord(path, read, kListCodec);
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
  WriteRecord(PathOf(GlobalGameData::PlayerStatusDataPath, "PlayerStatusDataPath"), *GlobalGameData::PlayerStatus,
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
  WriteRecord(path, *list, kListCodec);
  return before;
}

int ProgressStore::StarCountFromFiles() {
  const auto& normal = GlobalGameData::NormalPlayerDataPath;
  const auto& freestyle = GlobalGameData::FreestylePlayerDataPath;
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
