/*
 * Takes an exclusive lock on a file in the data folder and holds it while the descriptor stays
 * open. The descriptor is stored only once the lock is held, so -1 means not locked, and releasing
 * twice does nothing the second time.
 */
#include "platform/desktop/FlockInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace chalk::platform {

bool FlockInstanceLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
  // The folder is not compared, so locking another one needs a Release first.
  if (fd_ >= 0) return true;
  const std::filesystem::path file = dataDir / kFile;
  std::error_code made;
  std::filesystem::create_directories(file.parent_path(), made);
  if (made) {
    error = fmt::format("cannot lock the data folder '{}': {}", dataDir.string(), made.message());
    return false;
  }
  // With O_CLOEXEC a program started from here does not inherit the descriptor, which would keep
  // the lock alive after this process ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = fmt::format("cannot lock the data folder '{}': {}", dataDir.string(), std::strerror(errno));
    return false;
  }
  int locked;
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first, because close may overwrite errno.
    const int cause = errno;
    ::close(fd);
    error = cause == EWOULDBLOCK
                ? fmt::format("another copy of the game is already running on the data folder '{}'",
                              dataDir.string())
                : fmt::format("cannot lock the data folder '{}': {}", dataDir.string(), std::strerror(cause));
    return false;
  }
  fd_ = fd;
  return true;
}

void FlockInstanceLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
}

}  // namespace chalk::platform
