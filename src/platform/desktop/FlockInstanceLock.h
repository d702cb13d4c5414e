// The instance lock as flock(2) on DATA/.platform/lock. The kernel drops the lock when the process ends, so a
// crash never leaves the folder locked.
#pragma once

#include "platform/InstanceLock.h"

namespace chalk::platform {

class FlockInstanceLock final : public InstanceLock {
 public:
  static constexpr const char* kFile = ".platform/lock";

  FlockInstanceLock() = default;
  ~FlockInstanceLock() override { Release(); }
  FlockInstanceLock(const FlockInstanceLock&) = delete;
  FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;

  bool Acquire(const std::filesystem::path& dataDir, std::string& error) override;
  void Release() override;

 private:
  int fd_ = -1;
};

}  // namespace chalk::platform
