// The private data folder, bounded whole-file reads and crash-safe atomic writes. Every write
// goes through the folder's descriptor: the temporary file is created exclusively and never
// through a link, so nobody can make a save write somewhere else.
#include "platform/Storage.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string& FolderSlot() {
  static std::string folder;
  return folder;
}

std::function<bool(const std::string&)>& Hook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

std::string Errno(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// Why a folder with these attributes is unfit for private files, or "".
std::string Unfit(const struct stat& st, const std::string& folder) {
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  if (st.st_uid != ::geteuid()) return folder + " belongs to another user, who could change the save files in it";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return folder + " can be written by other users";
  return "";
}

std::string FolderOf(const std::string& path) {
  const std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// A descriptor of the folder that holds `path`, checked to be the user's own and reached
// through no link of another user's: checked again at every write, not only at the start.
class Folder {
 public:
  explicit Folder(const std::string& path) {
    dir_ = FolderOf(path);
    if (std::string why = Storage::LinkProblem(dir_); !why.empty()) {
      error_ = "refusing to save: " + why;
      return;
    }
    fd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = Errno("cannot open the folder", dir_, errno);
      return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) error_ = Errno("cannot inspect the folder", dir_, errno);
    else if (std::string why = Unfit(st, dir_); !why.empty()) error_ = "refusing to save: " + why;
  }
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  int fd() const { return fd_; }
  const std::string& error() const { return error_; }
  std::string PathOf(const std::string& name) const { return (fs::path(dir_) / name).string(); }

  bool Has(const std::string& name) const {
    struct stat st {};
    return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  }
  // Creates `name` exclusively, never through a link; a leftover of an earlier process with
  // the same id is removed first.
  int CreateExclusive(const std::string& name) const {
    for (int attempt = 0;; ++attempt) {
      const int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0 || errno != EEXIST || attempt > 0) return fd;
      ::unlinkat(fd_, name.c_str(), 0);
    }
  }
  // Writes and syncs `data` into a new file `name`; "" or what failed (the file is then gone).
  std::string WriteNew(const std::string& name, const Bytes& data) const {
    const int fd = CreateExclusive(name);
    if (fd < 0) return Errno("cannot create", PathOf(name), errno);
    std::size_t done = 0;
    std::string error;
    while (error.empty() && done < data.size()) {
      const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
      if (n >= 0) done += std::size_t(n);
      else if (errno != EINTR) error = Errno("cannot write", PathOf(name), errno);
    }
    if (error.empty() && ::fsync(fd) != 0) error = Errno("cannot sync", PathOf(name), errno);
    if (::close(fd) != 0 && error.empty()) error = Errno("cannot close", PathOf(name), errno);
    if (!error.empty()) ::unlinkat(fd_, name.c_str(), 0);
    return error;
  }
  // Makes the renames in the folder durable.
  std::string Sync() const {
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EBADF)
      return Errno("cannot sync the folder", dir_, errno);
    return "";
  }

 private:
  std::string dir_;
  int fd_ = -1;
  std::string error_;
};

std::string TempName(const std::string& name) { return name + ".tmp-" + std::to_string(::getpid()); }

// Replaces `backup` by a second link to the file `name`; "" or what failed.
std::string LinkAsBackup(const Folder& f, const std::string& name, const std::string& backup, const Bytes* oldBytes) {
  const std::string temp = TempName(backup);
  ::unlinkat(f.fd(), temp.c_str(), 0);
  if (::linkat(f.fd(), name.c_str(), f.fd(), temp.c_str(), 0) != 0) {
    const int err = errno;
    if (!oldBytes) return Errno("cannot link", f.PathOf(name), err);
    // A folder without links (some virtual file systems): copy the bytes instead.
    if (std::string error = f.WriteNew(temp, *oldBytes); !error.empty()) return error;
  }
  if (::renameat(f.fd(), temp.c_str(), f.fd(), backup.c_str()) != 0) {
    const int err = errno;
    ::unlinkat(f.fd(), temp.c_str(), 0);
    return Errno("cannot rename to", f.PathOf(backup), err);
  }
  return "";
}

// Keeps the file `name` under `base` or `base-N`, a name not yet taken; "" or what failed.
std::string KeepAside(const Folder& f, const std::string& name, const std::string& base, const Bytes* oldBytes,
                      std::string& keptAs) {
  std::string target = base;
  for (int n = 2; f.Has(target); ++n) {
    if (n > 1000) return std::string(Storage::kCannotKeepAside) + " " + f.PathOf(name) + ": no free name";
    target = base + "-" + std::to_string(n);
  }
  if (Hook() && !Hook()(f.PathOf(target)))
    return std::string(Storage::kCannotKeepAside) + " " + f.PathOf(name) + ": stopped";
  bool kept = ::linkat(f.fd(), name.c_str(), f.fd(), target.c_str(), 0) == 0;
  if (!kept && oldBytes) kept = f.WriteNew(target, *oldBytes).empty();
  // A folder or an unreadable file at `name`: it can still be moved, just before the rename.
  if (!kept && ::renameat(f.fd(), name.c_str(), f.fd(), target.c_str()) != 0)
    return Errno(Storage::kCannotKeepAside, f.PathOf(name), errno);
  keptAs = f.PathOf(target);
  return "";
}

// Whether process `pid` may be a writer of ours: it runs this program, or that cannot be told
// (no /proc, or another user's process). A pid that an unrelated program took over is not.
bool RunsThisProgram(pid_t pid) {
  struct stat self {}, other {};
  if (::stat("/proc/self/exe", &self) != 0) return true;
  if (::stat(("/proc/" + std::to_string(pid) + "/exe").c_str(), &other) != 0) return errno != ENOENT;
  return self.st_dev == other.st_dev && self.st_ino == other.st_ino;
}

}  // namespace

const std::string& Storage::DataFolder() {
  std::string& folder = FolderSlot();
  if (folder.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) folder = (fs::path(xdg) / "pillars").string();
    else if (const char* home = std::getenv("HOME"); home && *home) folder = (fs::path(home) / ".local/share/pillars").string();
    else folder = "pillars-data";
  }
  return folder;
}

void Storage::SetDataFolder(std::string folder) { FolderSlot() = std::move(folder); }

std::string Storage::PrepareFolder(const std::string& folder) {
  if (folder.empty()) return "the data folder has no name";
  fs::path partial;
  for (const fs::path& part : fs::path(folder)) {
    partial /= part;
    if (partial == partial.root_path()) continue;  // always there; emscripten's mkdir("/") fails with EINVAL
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return Errno("cannot create", partial.string(), errno);
  }
  if (std::string why = LinkProblem(folder); !why.empty()) return why;
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return Errno("cannot inspect", folder, errno);
  // A folder of the user's that others can write (made under umask 000) becomes private; one
  // that others can only read is left as the user made it.
  if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) &&
      ::chmod(folder.c_str(), 0700) == 0)
    st.st_mode &= ~mode_t(077);
  return Unfit(st, folder);
}

std::string Storage::LinkProblem(const std::string& folder) {
  fs::path partial;
  for (const fs::path& part : fs::path(folder)) {
    partial /= part;
    struct stat st {};
    if (::lstat(partial.c_str(), &st) != 0) continue;  // missing: nothing to follow yet
    if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0)
      return partial.string() + " is a symlink owned by another user, who could point it elsewhere";
  }
  return "";
}

bool Storage::EnsureFolder(const std::string& folder) { return PrepareFolder(folder).empty(); }

bool Storage::Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::optional<Bytes> Storage::Read(const std::string& path, std::size_t maxBytes) {
  if (!LinkProblem(FolderOf(path)).empty()) return std::nullopt;
  // Non-blocking, so that a FIFO put in place of the file cannot stall the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<Bytes> out;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::uint64_t(st.st_size) <= maxBytes) {
    Bytes bytes(std::size_t(st.st_size) + 1);  // one byte more shows a file that grew past the bound
    std::size_t done = 0;
    for (;;) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      done += std::size_t(n);
      if (n == 0 || done > maxBytes) {
        if (done <= maxBytes) {
          bytes.resize(done);
          out = std::move(bytes);
        }
        break;
      }
      if (done == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
  }
  ::close(fd);
  return out;
}

std::string Storage::WriteAtomic(const std::string& path, const Bytes& data, const KeepOld& keep) {
  const Folder folder(path);
  if (!folder.error().empty()) return folder.error();
  const std::string name = fs::path(path).filename().string();
  const std::string temp = TempName(name);
  if (std::string error = folder.WriteNew(temp, data); !error.empty()) return error;
  const auto abandon = [&](std::string why) {
    ::unlinkat(folder.fd(), temp.c_str(), 0);
    return why;
  };
  if (Hook() && !Hook()(folder.PathOf(temp))) return abandon("write of " + path + " stopped before the rename; the old file is kept");
  if (keep.mode != KeepOld::Mode::Drop && folder.Has(name)) {
    const std::string other = fs::path(keep.path).filename().string();
    if (keep.mode == KeepOld::Mode::AsBackup) {
      // A save without a fresh backup still beats no save: the old backup stays as it was.
      if (std::string error = LinkAsBackup(folder, name, other, keep.oldBytes); !error.empty() && keep.report)
        *keep.report = "could not back up the previous version: " + error;
    } else {
      std::string keptAs;
      if (std::string error = KeepAside(folder, name, other, keep.oldBytes, keptAs); !error.empty())
        return abandon(error + "; nothing was written over it");
      if (keep.report) *keep.report = keptAs;
    }
  }
  if (::renameat(folder.fd(), temp.c_str(), folder.fd(), name.c_str()) != 0)
    return abandon(Errno("cannot rename " + folder.PathOf(temp) + " to", path, errno));
  return folder.Sync();
}

std::string Storage::KeepCopy(const std::string& path, const std::string& base, std::string& keptAs) {
  const Folder folder(path);
  if (!folder.error().empty()) return folder.error();
  const std::string name = fs::path(path).filename().string();
  if (!folder.Has(name)) return "";
  const std::optional<Bytes> bytes = Read(path);
  return KeepAside(folder, name, fs::path(base).filename().string(), bytes ? &*bytes : nullptr, keptAs);
}

std::string Storage::LockFolder(const std::string& folder) {
#if defined(__EMSCRIPTEN__)
  (void)folder;
  return "";  // one page's storage; the page keeps other tabs out itself
#else
  static int held = -1;  // kept open (and locked) until the process ends
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno("cannot open the folder", folder, errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return err == EWOULDBLOCK ? std::string(kFolderInUse) + " " + folder : Errno("cannot lock", folder, err);
  }
  if (held >= 0) ::close(held);
  held = fd;
  return "";
#endif
}

int Storage::RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    for (const std::string& name : names) {
      const std::string prefix = name + ".tmp-";
      if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string digits = file.substr(prefix.size());
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = pid_t(std::stol(digits));
      const bool running = pid != ::getpid() && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM) && RunsThisProgram(pid);
      if (!running && ::unlinkat(::dirfd(dir), file.c_str(), 0) == 0) ++removed;
    }
  }
  ::closedir(dir);
  return removed;
}

void Storage::SetBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook) { Hook() = std::move(hook); }

}  // namespace engine
