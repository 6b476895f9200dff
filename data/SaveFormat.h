// Progress and status records to and from the bytes of their MS-NRBF save files.
#pragma once

#include <optional>
#include <string>

#include "data/LevelRecords.h"
#include "data/PlayerStatusRecord.h"
#include "platform/Storage.h"

namespace save {

using PlayerDataList = LevelSceneControllerRecords::PlayerDataList;
using PlayerStatus = MenuSceneControllerRecords::PlayerStatus;

// Library and class names that the engine platform's serialiser writes for these records.
inline constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kListClassName =
    "System.Collections.Generic.List`1[[LevelSceneController+PlayerData, Assembly-CSharp, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

// The bytes of a progress file, as the platform's serialiser writes them.
engine::Bytes EncodePlayerDataList(const PlayerDataList& list);
// The bytes of a status file.
engine::Bytes EncodePlayerStatus(const PlayerStatus& status);

// Reads a progress file's bytes; on failure returns nullopt and sets `error` (what and where).
// A file whose root object is of another class is a failure too. The serialiser's own layout
// is read directly, every other form through the record reader.
std::optional<PlayerDataList> DecodePlayerDataList(const engine::Bytes& bytes, std::string& error);
// The same through the record reader alone.
std::optional<PlayerDataList> DecodePlayerDataListByRecords(const engine::Bytes& bytes, std::string& error);
std::optional<PlayerStatus> DecodePlayerStatus(const engine::Bytes& bytes, std::string& error);

// Why a decoded progress list cannot be one that the game keeps, or "": entry k holds level
// k + 1, stars -1 to 3, moves 0 to 999; the locked levels form one run at the end; a locked
// level holds no result and a level with stars holds its move count.
std::string ProgressProblem(const PlayerDataList& list);

// The class name of the root object, or nullopt (with `error`) when the bytes do not decode.
std::optional<std::string> RootClassName(const engine::Bytes& bytes, std::string& error);

}  // namespace save
