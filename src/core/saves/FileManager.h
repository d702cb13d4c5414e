#pragma once
// Plain text files under the persistent data folder, written as UTF-8 with a byte-order mark and replaced
// atomically (a failed write, a full disk say, leaves the old file).

#include <string>
#include <vector>

namespace chalk {

class FileManager {
 public:
  static void CreateRelativePath(const std::string& foldName);
  static bool WriteFile(const std::string& FileName, const std::string& Text);
  // The text without its byte-order mark; empty when missing or unreadable (the latter logged).
  static std::string ReadFile(const std::string& FileName);
  static void DeleteFile(const std::string& FileName);
};

// Copies the save folder into a time-stamped report folder with a small info file on every load or save
// error.
struct BugReporterInfo {
  std::string Version;
  std::string Description;
};

class BugReporterManager {
 public:
  static void BackupSavedatas(const std::string& description);
  static void Copy(const std::string& root);
};

}  // namespace chalk
