// The private data folder, whole-file reads and crash-safe atomic writes.
#include "platform/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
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

bool Storage::EnsureFolder(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

bool Storage::Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<Bytes> Storage::Read(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return out;
}

std::string Storage::WriteAtomic(const std::string& path, const Bytes& data) {
  const std::string temp = path + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Errno("cannot create", temp, errno);
  const auto fail = [&](const std::string& what) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Errno(what, temp, err);
  };
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    done += std::size_t(n);
  }
  if (::fsync(fd) != 0) return fail("cannot sync");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Errno("cannot close", temp, err);
  }
  if (Hook() && !Hook()(temp)) {
    ::unlink(temp.c_str());
    return "write of " + path + " stopped before the rename; the old file is kept";
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return Errno("cannot rename " + temp + " to", path, err);
  }
  // Make the rename itself durable.
  std::string dir = fs::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    const int rc = ::fsync(dfd);
    const int err = errno;
    ::close(dfd);
    if (rc != 0 && err != EINVAL && err != ENOTSUP && err != EBADF) return Errno("cannot sync folder", dir, err);
  }
  return "";
}

void Storage::SetBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook) { Hook() = std::move(hook); }

}  // namespace engine
