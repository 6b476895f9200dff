// `--print-save FILE`: a progress or status file shown as JSON.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "data/SaveFormat.h"
#include "platform/Log.h"

namespace {

// Finds out from the root class which of two kinds of save file it was given, decodes it with the
// matching save function and prints it as one line of JSON. The JSON is built in full before
// anything is printed, so a file that fails halfway leaves standard output empty. Failures go
// through Fail, which writes the reason to standard error and supplies exit status 1.
const char* kListClass = "LevelSceneController+PlayerDataList";
const char* kStatusClass = "MenuSceneController+PlayerStatus";

int Fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "pillars: %s: %s\n", engine::Printable(file).c_str(), engine::Printable(why).c_str());
  return 1;
}

nlohmann::ordered_json StarsName(LevelSceneControllerRecords::Stars stars) {
  using S = LevelSceneControllerRecords::Stars;
  switch (stars) {
    case S::ZERO: return "ZERO";
    case S::ONE: return "ONE";
    case S::TWO: return "TWO";
    case S::THREE: return "THREE";
    case S::MINUS: return "MINUS";
  }
  // A value outside the five names is shown as its number, which is why the function returns JSON
  // and not a string.
  return static_cast<int>(stars);
}

}  // namespace

int PrintSave(const std::string& file) {
  std::optional<engine::Bytes> bytes = engine::Storage::Read(file);
  if (!bytes) return Fail(file, "cannot be read");
  std::string error;
  std::optional<std::string> root = save::RootClassName(*bytes, error);
  if (!root) return Fail(file, "not a readable save file: " + error);
  // The ordered type keeps the keys in the order they are added, so "class" comes first.
  nlohmann::ordered_json out;
  out["class"] = *root;
  if (*root == kListClass) {
    std::optional<save::PlayerDataList> list = save::DecodePlayerDataList(*bytes, error);
    if (!list) return Fail(file, "damaged progress file: " + error);
    // Made an array before the loop, so a list without entries prints as [] and the key is still
    // there.
    out["playerData"] = nlohmann::ordered_json::array();
    for (const auto& entry : list->playerData)
      out["playerData"].push_back(
          {{"levelNumber", entry.levelNumber}, {"stars", StarsName(entry.stars)}, {"moves", entry.moves}});
  } else if (*root == kStatusClass) {
    std::optional<save::PlayerStatus> status = save::DecodePlayerStatus(*bytes, error);
    if (!status) return Fail(file, "damaged status file: " + error);
    out["gamePlayed"] = status->gamePlayed;
    out["isSoundOn"] = status->isSoundOn;
    out["skips"] = status->skips;
  } else {
    return Fail(file, "holds an object of class \"" + *root + "\", not a save file of this game");
  }
  // Names from the file may hold any bytes: no control character reaches the terminal raw.
  const std::string json = out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::printf("%s\n", engine::Printable(json).c_str());
  return 0;
}
