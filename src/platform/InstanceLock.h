// Keeps a second copy of the game off the same data folder, where both would overwrite each other's saves.
#pragma once

#include <filesystem>
#include <string>

namespace chalk::platform {

class InstanceLock {
 public:
  virtual ~InstanceLock() = default;
  // False, with one line in `error`, if another process holds the folder or the lock cannot be taken.
  virtual bool Acquire(const std::filesystem::path& dataDir, std::string& error) = 0;
  virtual void Release() = 0;
};

}  // namespace chalk::platform
