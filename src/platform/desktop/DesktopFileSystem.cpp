#include "platform/desktop/DesktopFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace chalk::platform {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes on scope exit; EINTR on close is not retried (Linux has closed the descriptor already).
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Close() {  // returns 0 or an errno value
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t wrote = ::write(fd, data.data(), data.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return 0;
}

// Reads the whole file; errno value on failure (ENOENT when it does not exist).
int ReadAll(const fs::path& file, std::string& out) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return errno;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  out.clear();
  if (info.st_size > 0) out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

std::atomic<unsigned> temporaryCounter{0};

// A fresh name in the target's folder, dot-prefixed so it never reads as a save. Opened with O_EXCL and mode
// 0666, so the umask applies as to any new file (mkstemp would force 0600).
int CreateTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = target.parent_path() / fmt::format(".{}.tmp-{}-{}", target.filename().string(), ::getpid(),
                                                   temporaryCounter.fetch_add(1, std::memory_order_relaxed));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -errno;  // a leftover of an earlier run with the same pid: try the next name
  }
  return -EEXIST;
}

int SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return errno;
  return ::fsync(fd.Get()) == 0 ? 0 : errno;
}

}  // namespace

DesktopFileSystem::DesktopFileSystem(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

ReadResult DesktopFileSystem::Read(const fs::path& file) const {
  ReadResult result;
  const fs::path path = Resolve(file);
  const int error = ReadAll(path, result.data);
  if (error == 0) {
    result.status = ReadResult::Status::Ok;
  } else if (error == ENOENT) {
    result.status = ReadResult::Status::Missing;
    result.data.clear();
  } else {
    result.status = ReadResult::Status::Failed;
    result.data.clear();
    result.error = fmt::format("cannot read '{}': {}", path.string(), ErrnoText(error));
  }
  return result;
}

WriteResult DesktopFileSystem::Write(const fs::path& file, std::string_view content) {
  const fs::path target = Resolve(file);
  auto fail = [&](std::string_view what, int error) {
    return WriteResult{WriteResult::Status::Failed,
                       fmt::format("cannot write '{}': {}: {}", target.string(), what, ErrnoText(error))};
  };

  std::string stored;
  if (ReadAll(target, stored) == 0 && stored == content) return {WriteResult::Status::Unchanged, {}};

  std::error_code made;
  fs::create_directories(target.parent_path(), made);
  if (made) return fail("cannot create its folder", made.value());

  fs::path temporary;
  const int created = failAt_ == Step::Create ? -EACCES : CreateTemporary(target, temporary);
  if (created < 0) return fail("cannot create a temporary file", -created);
  Descriptor fd(created);
  auto failAndClean = [&](std::string_view what, int error) {
    if (fd.Valid()) fd.Close();
    ::unlink(temporary.c_str());
    return fail(what, error);
  };

  int error = failAt_ == Step::Write ? ENOSPC : WriteAll(fd.Get(), content);
  if (error != 0) return failAndClean("cannot write the temporary file", error);
  // fsync is the flush to disk; a full disk can also first show here or at close on some file systems.
  error = failAt_ == Step::Sync ? EIO : (::fsync(fd.Get()) == 0 ? 0 : errno);
  if (error != 0) return failAndClean("cannot flush the temporary file", error);
  error = fd.Close();
  if (error != 0) return failAndClean("cannot close the temporary file", error);
  error = failAt_ == Step::Rename ? EROFS : (::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno);
  if (error != 0) return failAndClean("cannot replace the file", error);
  // The new content is in place; a folder that cannot be synced only weakens the guarantee after a power cut.
  SyncFolder(target.parent_path());
  return {WriteResult::Status::Written, {}};
}

bool DesktopFileSystem::Exists(const fs::path& path) const {
  std::error_code error;
  return fs::exists(Resolve(path), error);
}

bool DesktopFileSystem::Remove(const fs::path& path) {
  std::error_code error;
  fs::remove_all(Resolve(path), error);
  return !error && !Exists(path);
}

std::vector<std::string> DesktopFileSystem::List(const fs::path& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(Resolve(folder), error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace chalk::platform
