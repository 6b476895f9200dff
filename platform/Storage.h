// The app's private data folder and bounded whole-file reads and atomic writes within it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

struct Storage {
  // The largest file that Read takes in: a save file of the game is a few KiB.
  static constexpr std::size_t kMaxReadBytes = 1 << 20;
  // How the error of a write begins when the old file could not be kept aside.
  static constexpr const char* kCannotKeepAside = "cannot keep aside";

  // $XDG_DATA_HOME/pillars, else ~/.local/share/pillars, unless set by --data-dir.
  static const std::string& DataFolder();
  static void SetDataFolder(std::string folder);
  // Creates the folder (and missing parents) private to the user (0700) and makes an existing
  // one of the user's that others can write private. Returns "" when the folder is fit for
  // saves, else why not: it cannot be created, or another user could change what is in it (a
  // folder that is not the user's, or a symlink owned by someone else).
  static std::string PrepareFolder(const std::string& folder);
  // PrepareFolder(folder) succeeded.
  static bool EnsureFolder(const std::string& folder);

  // Something (a file, folder or link) is at `path`; links are not followed.
  static bool Exists(const std::string& path);
  // The content of the regular file at `path`, read without following a link at its last
  // component; nullopt when missing, not a regular file, unreadable or above `maxBytes`.
  static std::optional<Bytes> Read(const std::string& path, std::size_t maxBytes = kMaxReadBytes);

  // What happens to the file being replaced, just before the new one takes its place.
  struct KeepOld {
    enum class Mode { Drop, AsBackup, Aside };
    Mode mode = Mode::Drop;
    // AsBackup: the backup's path, replaced; Aside: the base of a name not yet taken
    // ("<base>", then "<base>-2", ...). Both stay in the folder of the file replaced.
    std::string path;
    // The old file's bytes, if known: copied when the folder cannot hold a second link.
    const Bytes* oldBytes = nullptr;
    // Aside: receives the name chosen; AsBackup: receives why no backup was made, if so.
    std::string* report = nullptr;
  };

  // Writes a private temporary file in the same folder (never through a link), syncs it, keeps
  // the old file as `keep` asks (by a link: no bytes rewritten), renames the new one over
  // `path` and syncs the folder: two syncs in all. Returns "" on success, else what failed; the
  // old file is then intact, and nothing is replaced when the old file could not be kept.
  static std::string WriteAtomic(const std::string& path, const Bytes& data, const KeepOld& keep);
  static std::string WriteAtomic(const std::string& path, const Bytes& data) { return WriteAtomic(path, data, KeepOld()); }
  // Keeps the file at `path` under `base` or `base-N` (a name not yet taken, in the same
  // folder) by a second link, so that a later write over `path` leaves that copy. Returns "" and
  // the name chosen in `keptAs`, else what failed.
  static std::string KeepCopy(const std::string& path, const std::string& base, std::string& keptAs);
  // Holds an exclusive lock on `folder` until the process ends, so that one game at a time
  // saves there. Returns "" (also where locks do not exist), else why not: kFolderInUse when
  // another process holds it.
  static std::string LockFolder(const std::string& folder);
  static constexpr const char* kFolderInUse = "another running game uses the data folder";
  // Why `folder` (or a folder on the way to it) is reached through a symlink owned by another
  // user, who could point it elsewhere; "" when it is not. Every read and write checks this.
  static std::string LinkProblem(const std::string& folder);

  // Removes temporary files ("<name>.tmp-<pid>") of the given file names in `folder` that no
  // running process of this program is writing. Returns how many were removed.
  static int RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

  // Test hook, called with the synced temporary file before the rename, and with the name that
  // an old file is to be kept aside under; returning false simulates a crash or a failure there
  // (nothing is replaced and the write reports failure).
  static void SetBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook);
};

}  // namespace engine
