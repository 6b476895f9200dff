// A progress file in the exact layout that the platform's serialiser writes, read straight into
// the records: no tree of generic values. Any other form is left to the record reader.
#pragma once

#include <optional>

#include "data/LevelRecords.h"
#include "platform/Storage.h"

namespace save {

// The list, when `bytes` hold a whole progress file in the serialiser's own record sequence
// (any library name of the game's library, list class name, capacity and null run) whose every
// length, id, reference and value checks out; nullopt for anything else, valid or not, which
// the record reader then decides on.
std::optional<LevelSceneControllerRecords::PlayerDataList> DecodeListDirect(const engine::Bytes& bytes);

}  // namespace save
