// Files in the persistent data folder. Writes replace a file whole and atomically: after a crash or a failed
// write the old content is still there. A relative path is taken inside the data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace chalk::platform {

struct ReadResult {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Missing;
  std::string data;
  std::string error;  // one line, for Failed
  bool Ok() const { return status == Status::Ok; }
};

struct WriteResult {
  enum class Status { Written, Unchanged, Failed };
  Status status = Status::Failed;
  std::string error;  // one line, for Failed (say, a full disk or a read-only folder)
  bool Ok() const { return status != Status::Failed; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual const std::filesystem::path& DataDir() const = 0;
  virtual ReadResult Read(const std::filesystem::path& file) const = 0;
  // Creates missing parent folders. Content equal to what is stored is not written again.
  virtual WriteResult Write(const std::filesystem::path& file, std::string_view content) = 0;
  virtual bool Exists(const std::filesystem::path& path) const = 0;
  // Removes a file or a whole folder; true when nothing is left there.
  virtual bool Remove(const std::filesystem::path& path) = 0;
  // Names of a folder's entries, sorted; empty when it does not exist.
  virtual std::vector<std::string> List(const std::filesystem::path& folder) const = 0;

  std::filesystem::path Resolve(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : DataDir() / path;
  }
};

}  // namespace chalk::platform
