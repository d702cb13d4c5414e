#pragma once
// The SDK core's static file operations on plain paths. They never throw: failures are logged as warnings and
// answered with false, empty text or nothing. Text is written as UTF-8 without a byte-order mark, replacing
// the file whole (temporary file, then rename), so a failed write leaves the old file.

#include <optional>
#include <string>

namespace chalk::LumoraCore {

class FileUtil {
 public:
  static std::string PersistentPath();  // the persistent data folder
  static std::string ProjectPath();     // the working folder
  static bool WriteFileByPath(const std::string& FilePath, const std::string& Text,
                              std::string* excMsg = nullptr);
  static bool WriteFile(const std::string& FileName, const std::string& Text);
  static bool WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text);
  static bool WriteFileInProject(const std::string& fielName, const std::string& Text);
  static std::string ReadFileByPath(const std::string& FilePath);
  static std::string ReadFile(const std::string& FileName);
  static std::string ReadFileInProject(const std::string& fielName);
  static std::optional<std::string> ReadFileByPathToByte(const std::string& FilePath);
  static bool WriteFileToByte(const std::string& FilePath, const std::string& data);
  static void DeleteFileByPath(const std::string& path);
  static void DeleteFile(const std::string& FileName);
  static void DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot);
  static void DeleteDirAllFiles(const std::string& directoryPath, bool isDeleteChildDirectory);
  static void DeleteAllFile(const std::string& dir, bool deleteDir);
  static void CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder);
  static void CopyFile(const std::string& sourceFileName, const std::string& destFileName, bool overwrite);
  static void CopyDir(const std::string& srcPath, const std::string& aimPath);
};

}  // namespace chalk::LumoraCore
