// Files on the local disk under one data folder. A write goes to a temporary file in the target's folder,
// which is flushed and synced, then renamed over the target, and the folder is synced so the rename itself
// survives a power cut. Any failure removes the temporary file and leaves the old one as it was.
#pragma once

#include "platform/FileSystem.h"

namespace chalk::platform {

class DesktopFileSystem final : public FileSystem {
 public:
  // The steps of a write, to make one fail in tests (full disk, read-only folder) where the real cause
  // cannot be arranged.
  enum class Step { None, Create, Write, Sync, Rename };

  explicit DesktopFileSystem(std::filesystem::path dataDir);

  const std::filesystem::path& DataDir() const override { return dataDir_; }
  ReadResult Read(const std::filesystem::path& file) const override;
  WriteResult Write(const std::filesystem::path& file, std::string_view content) override;
  bool Exists(const std::filesystem::path& path) const override;
  bool Remove(const std::filesystem::path& path) override;
  std::vector<std::string> List(const std::filesystem::path& folder) const override;

  void FailAtForTesting(Step step) { failAt_ = step; }

 private:
  std::filesystem::path dataDir_;
  Step failAt_ = Step::None;
};

}  // namespace chalk::platform
