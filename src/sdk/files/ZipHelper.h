#pragma once
// Packs a folder into one zip archive and unpacks an archive into a folder, off the main thread, reporting on
// the main thread. An entry whose name climbs out of the target (".." or an absolute path) fails the job.
// Also the SDK's thin file layer that names files relative to the data folder.

#include <functional>
#include <string>
#include <vector>

namespace chalk::L_SDK {

class ZipHelper {
 public:
  using UnZipCallBack = std::function<void(bool success, const std::string& error)>;
  using ZipCallBack = std::function<void(bool success)>;

  static void AsyncUnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack,
                         const std::string& filterFileName);
  static void UnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack);
  static void AsyncZip(const std::string& dirPath, const std::string& zipFilePath, ZipCallBack callBack,
                       const std::vector<std::string>& excForder);

  // The jobs themselves, on the calling thread; the result is handed back, not called.
  struct UnZipJob {
    std::string zipFile, targetDirectory, filter;
  };
  static bool RunUnZip(const UnZipJob& job, std::string& error);
  struct ZipJob {
    std::string folder, archive;
    std::vector<std::string> excluded;
  };
  static bool RunZip(const ZipJob& job);
};

class FileUtil {
 public:
  static bool WriteFileByPath(const std::string& FilePath, const std::string& Text);
  static bool WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text);
  static bool WriteFile(const std::string& FileName, const std::string& Text);
  static std::string ReadFile(const std::string& FileName);
  static std::string ReadFileByPath(const std::string& FilePath);
  static void DeleteFile(const std::string& FileName);
  static void DeleteFileByPath(const std::string& path);
  static bool WriteFileInProject(const std::string& fielName, const std::string& Text);
  static void DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot);
  static void DeleteDirAllFiles(const std::string& directoryPath, bool isDeleteChildDirectory);
  static void DeleteAllFile(const std::string& dir, bool deleteDir);
  static void CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder);
  static void CopyFile(const std::string& sourceFileName, const std::string& destFileName, bool overwrite);
  static void CopyDir(const std::string& srcPath, const std::string& aimPath);
};

}  // namespace chalk::L_SDK
