// The settings file: JSON of three fields, read once a process and saved whole on each change.
#include "data/SettingsStore.h"

#include <nlohmann/json.hpp>

#include "data/GlobalGameData.h"
#include "platform/Log.h"
#include "platform/SaveQueue.h"
#include "platform/Storage.h"

namespace {

// Keeps one settings record for the process, fills it from the file and queues the whole record
// for writing after a change. The setters load first, so that changing one field does not write
// defaults over the others. Current() does not load, so Load has to run before it for the file's
// values to show. Language changes also go to Texts, which holds the language that lookups use.
constexpr std::size_t kMaxBytes = 4096;  // three fields; bounds the nesting a damaged file can hold

struct State {
  GameSettings settings;
  bool loaded = false;
  Language firstStart = Language::Chinese;
  std::optional<Language> forced;
};
// Built at the first call, so it is ready even for code that runs during static initialisation.
State& S() {
  static State state;
  return state;
}

void Save() {
  const std::string path = SettingsStore::Path();
  const std::string text = SettingsStore::Encode(S().settings);
  // The job owns copies of the path and the bytes, so later changes to the settings cannot alter a
  // save that waits.
  engine::SaveQueue::Submit(path, [path, bytes = engine::Bytes(text.begin(), text.end())] {
    std::string error = engine::Storage::PrepareFolder(engine::Storage::DataFolder());
    if (error.empty()) error = engine::Storage::WriteAtomic(path, bytes);
    if (!error.empty())
      engine::Debug::Log("pillars: could not save " + path + ": " + error + "; the settings stay as chosen");
  });
}

}  // namespace

void SettingsStore::SetStartLanguage(Language firstStart, std::optional<Language> forced) {
  S().firstStart = firstStart;
  S().forced = forced;
  if (forced) {
    S().settings.language = *forced;
    Texts::SetLanguage(*forced);
  }
}

void SettingsStore::Load() {
  State& s = S();
  if (s.loaded) return;
  // Set before reading, so a file that fails is not tried again by each setter.
  s.loaded = true;
  GameSettings defaults;
  defaults.language = s.firstStart;
  defaults.music = GlobalGameData::IsSoundOn();
  const std::string path = Path();
  // Lets queued saves finish, so the read does not meet an older file.
  engine::SaveQueue::Wait();
  std::optional<GameSettings> read;
  if (engine::Storage::Exists(path)) {
    if (const auto bytes = engine::Storage::Read(path, kMaxBytes))
      read = Decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), defaults);
    if (!read) engine::Debug::Log("pillars: " + path + " does not read; the settings start from their defaults");
  }
  s.settings = read.value_or(defaults);
  if (s.forced) s.settings.language = *s.forced;
  Texts::SetLanguage(s.settings.language);
}

const GameSettings& SettingsStore::Current() { return S().settings; }

void SettingsStore::SetLanguage(Language language) {
  Load();
  S().settings.language = language;
  Texts::SetLanguage(language);
  Save();
}

void SettingsStore::SetMusic(bool on) {
  Load();
  S().settings.music = on;
  Save();
}

void SettingsStore::SetVibration(bool on) {
  Load();
  S().settings.vibration = on;
  Save();
}

std::string SettingsStore::Encode(const GameSettings& settings) {
  nlohmann::ordered_json j;
  j["language"] = Texts::Code(settings.language);
  j["music"] = settings.music.value_or(true);
  j["vibration"] = settings.vibration;
  return j.dump() + "\n";
}

std::optional<GameSettings> SettingsStore::Decode(std::string_view text, const GameSettings& defaults) {
  // With exceptions off, damaged text gives a discarded value, which is no object and so ends in
  // nullopt.
  const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  GameSettings out = defaults;
  // An unknown code such as "fr" falls back to the default language, and the other fields are
  // still read.
  if (auto it = j.find("language"); it != j.end() && it->is_string())
    out.language = Texts::FromCode(it->get<std::string>()).value_or(defaults.language);
  if (auto it = j.find("music"); it != j.end() && it->is_boolean()) out.music = it->get<bool>();
  if (auto it = j.find("vibration"); it != j.end() && it->is_boolean()) out.vibration = it->get<bool>();
  return out;
}

std::string SettingsStore::Path() { return engine::Storage::DataFolder() + "/" + kFileName; }

void SettingsStore::ResetForTests() {
  S() = State();
  Texts::SetLanguage(Language::Chinese);
}
