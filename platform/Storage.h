// The app's private data folder and whole-file reads and atomic writes within it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

struct Storage {
  // $XDG_DATA_HOME/pillars, else ~/.local/share/pillars, unless set by --data-dir.
  static const std::string& DataFolder();
  static void SetDataFolder(std::string folder);
  // Creates the folder (and parents) if missing; false on failure.
  static bool EnsureFolder(const std::string& folder);

  static bool Exists(const std::string& path);
  static std::optional<Bytes> Read(const std::string& path);
  // Writes a temporary file in the same folder, flushes and syncs it, then renames it over
  // `path`. Returns "" on success, else what failed. The old file is intact on failure.
  static std::string WriteAtomic(const std::string& path, const Bytes& data);
  // Test hook, called between the synced temporary file and the rename; returning false
  // simulates a crash there (the rename is skipped and the write reports failure).
  static void SetBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook);
};

}  // namespace engine
