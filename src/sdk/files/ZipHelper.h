#pragma once
// Packs a folder into one zip archive and unpacks an archive into a folder, off the main thread, reporting on
// the main thread. An entry whose name climbs out of the target (".." or an absolute path) fails the job.
// Also the SDK's thin file layer that names files relative to the data folder.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace chalk::L_SDK {

class ZipHelper {
 public:
  using UnZipCallBack = std::function<void(bool success, const std::string& error)>;
  using ZipCallBack = std::function<void(bool success)>;

  // Unpacks on a worker; `callBack` runs once, on the main thread.
  static void AsyncUnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack,
                         const std::string& filterFileName);
  // Unpacks on the calling thread (keeping the previous job's filter); `callBack` runs before the return.
  static void UnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack);
  // Packs a folder on a worker, leaving out sub-folders of the listed names; `callBack` runs once, on the
  // main thread. An empty archive path puts the archive beside the folder.
  static void AsyncZip(const std::string& dirPath, const std::string& zipFilePath, ZipCallBack callBack,
                       const std::vector<std::string>& excForder);

 private:
  // One job of each kind: a new job replaces the fields that a job not yet started would read. The lock
  // only hands the fields over between the starting thread and the worker.
  static inline std::mutex m_Lock;
  static inline std::string m_UnZipFile;
  static inline std::string m_TargetDirectory;
  static inline UnZipCallBack m_CallBack;
  static inline bool IsMainUnZip = true;
  static inline std::string _filterFileName;
  static inline std::string m_ZipFile;
  static inline std::string m_ZipFilePath;
  static inline ZipCallBack m_ZipCallBack;
  static inline std::vector<std::string> m_excForder;

  static void StartWorker(const char* startLine, void (*job)());
  // The stored jobs, reporting to their callbacks.
  static void UnZipFile();
  static void ZipFile();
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
