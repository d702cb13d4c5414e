/*
 * Reads, writes, copies and deletes files, with short names resolved against the persistent data
 * folder or the working folder and passed on to the functions that take a path. Writes first
 * create the parent folder through MakeParent and then swap the file in through ReplaceFile.
 * Emptying a folder ends in DeleteAllInside, which leaves behind a "res" folder whose parent path
 * ends in the name "Android". No state is kept between calls.
 */
#include "sdk/corelib/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "sdk/corelib/Log.h"

namespace chalk::LumoraCore {

namespace fs = std::filesystem;

namespace {

// Replaces the file whole: a temporary file beside it, flushed to disk, then renamed over it.
bool ReplaceFile(const std::string& path, const std::string& data, std::string& error) {
  // Being in the same folder keeps the rename within one file system, where it replaces the target
  // in a single step. The name is fixed, so writes to the same path must not overlap; a leftover
  // from an interrupted write is simply truncated.
  const std::string temporary = path + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + temporary + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  // write() may take fewer bytes than asked, so the loop resumes at `done`: if 4096 of 10000 bytes
  // go through, the next call offers 5904. An interrupted call is repeated. Empty data skips the
  // loop and produces an empty file.
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + path + ": " + std::strerror(errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The flush has to come before the rename. Otherwise a crash shortly after could leave the final
  // name on a file whose contents never reached the disk.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    error = "cannot flush " + path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// Creates everything before the last slash, so "/data/save/a.json" makes "/data/save". Folders
// that already exist are no error, but a bare file name without a slash is refused.
bool MakeParent(const std::string& FilePath, std::string& error) {
  auto slash = FilePath.rfind('/');
  if (slash == std::string::npos) {
    error = "no folder in path " + FilePath;
    return false;
  }
  std::error_code ec;
  fs::create_directories(FilePath.substr(0, slash), ec);
  if (ec) {
    error = "cannot create folder for " + FilePath + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::string FileUtil::PersistentPath() { return platform::Platform::GetFileSystem().DataDir().string(); }
// Asked anew on each call, so it follows a change of working folder; the result is empty when the
// folder cannot be determined.
std::string FileUtil::ProjectPath() {
  std::error_code ec;
  return fs::current_path(ec).string();
}

// ReplaceFile runs only if the parent folder is ready, so `error` describes the first step that
// failed. `excMsg` is left untouched on success.
bool FileUtil::WriteFileByPath(const std::string& FilePath, const std::string& Text, std::string* excMsg) {
  std::string error;
  if (!MakeParent(FilePath, error) || !ReplaceFile(FilePath, Text, error)) {
    Log::w(error);
    if (excMsg) *excMsg = error;
    return false;
  }
  return true;
}

bool FileUtil::WriteFile(const std::string& FileName, const std::string& Text) {
  return WriteFileByPath(PersistentPath() + "//" + FileName, Text);
}
bool FileUtil::WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text) {
  // The two parts are joined without a separator, so FilePath must bring its own trailing slash:
  // "/a/" and "b.txt" give "/a/b.txt".
  return WriteFileByPath(FilePath + FileName, Text);
}
bool FileUtil::WriteFileInProject(const std::string& fielName, const std::string& Text) {
  return WriteFileByPath(ProjectPath() + "//" + fielName, Text);
}

// A missing file gives empty text silently, an unreadable one gives empty text with a warning. A
// caller that must tell these from an empty file needs ReadFileByPathToByte.
std::string FileUtil::ReadFileByPath(const std::string& FilePath) {
  std::error_code ec;
  if (!fs::exists(FilePath, ec)) return {};
  auto bytes = ReadFileByPathToByte(FilePath);
  if (!bytes) {
    Log::w("cannot read " + FilePath);
    return {};
  }
  return *bytes;
}
std::string FileUtil::ReadFile(const std::string& FileName) {
  return ReadFileByPath(PersistentPath() + "//" + FileName);
}
std::string FileUtil::ReadFileInProject(const std::string& fielName) {
  return ReadFileByPath(ProjectPath() + "//" + fielName);
}

std::optional<std::string> FileUtil::ReadFileByPathToByte(const std::string& FilePath) {
  std::ifstream in(FilePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  // An empty file inserts nothing, which sets the fail bit on `buffer` and not on `in`, so it
  // still comes back as an empty string and not as nullopt.
  buffer << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buffer.str();
}

bool FileUtil::WriteFileToByte(const std::string& FilePath, const std::string& data) {
  std::string error;
  if (!MakeParent(FilePath, error) || !ReplaceFile(FilePath, data, error)) {
    Log::w(error);
    return false;
  }
  return true;
}

// A path that does not exist is ignored. remove() takes a file or an empty folder; a folder with
// contents stays and is logged.
void FileUtil::DeleteFileByPath(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  fs::remove(path, ec);
  if (ec) Log::w("cannot delete " + path + ": " + ec.message());
}

void FileUtil::DeleteFile(const std::string& FileName) {
  DeleteFileByPath(PersistentPath() + "/" + FileName);
}

// With isDeleteRoot the folder goes with everything in it, kept "res" folders included. Without it
// the folder itself stays and is emptied under DeleteAllInside's rules.
void FileUtil::DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot) {
  std::error_code ec;
  if (!fs::is_directory(directoryPath, ec)) return;
  if (isDeleteRoot) {
    fs::remove_all(directoryPath, ec);
    if (ec) Log::w("cannot delete " + directoryPath + ": " + ec.message());
  } else {
    DeleteAllFile(directoryPath, true);
  }
}

// With isDeleteChildDirectory false only the files directly inside are deleted, and subfolders
// keep their contents.
void FileUtil::DeleteDirAllFiles(const std::string& directoryPath, bool isDeleteChildDirectory) {
  std::error_code ec;
  if (fs::is_directory(directoryPath, ec)) DeleteAllFile(directoryPath, isDeleteChildDirectory);
}

namespace {
// True when the folder still holds a kept "res" folder somewhere below.
bool DeleteAllInside(const fs::path& dir, bool deleteDir) {
  std::error_code ec;
  bool keeps = false;
  // Files are removed during the scan, whatever `deleteDir` says; subfolders are only noted and
  // are handled after it.
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_directory(ec))
      folders.push_back(entry.path());
    else {
      fs::remove(entry.path(), ec);
      if (ec) Log::w("cannot delete " + entry.path().string() + ": " + ec.message());
    }
  }
  if (!deleteDir) return false;
  for (const auto& folder : folders) {
    // Both names must match: "Android/res" is kept, while "Other/res" is emptied and removed.
    if (folder.filename() == "res" && dir.filename() == "Android") {
      keeps = true;
      continue;
    }
    bool inner = DeleteAllInside(folder, true);
    // A kept folder makes each folder above it report true, so no removal is tried on a folder
    // that cannot be empty. For "root/Android/res", the call on Android returns true and root
    // leaves Android in place.
    if (inner) {
      keeps = true;
      continue;
    }
    fs::remove(folder, ec);
    if (ec) Log::w("cannot delete " + folder.string() + ": " + ec.message());
  }
  return keeps;
}
}  // namespace

void FileUtil::DeleteAllFile(const std::string& dir, bool deleteDir) { DeleteAllInside(dir, deleteDir); }

// Merges into the destination, overwriting files of the same name and leaving others alone. A file
// that fails is logged and the loop goes on, unlike in CopyDir.
void FileUtil::CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder) {
  std::error_code ec;
  if (!fs::is_directory(sourcePath, ec)) return;
  fs::create_directories(destPath, ec);
  for (const auto& entry : fs::directory_iterator(sourcePath, ec)) {
    if (entry.is_directory(ec)) {
      if (CopyChildFolder)
        CopyFolder(entry.path().string(), (fs::path(destPath) / entry.path().filename()).string(), true);
    } else {
      fs::copy_file(entry.path(), fs::path(destPath) / entry.path().filename(),
                    fs::copy_options::overwrite_existing, ec);
      if (ec) Log::w("cannot copy " + entry.path().string() + ": " + ec.message());
    }
  }
}

void FileUtil::CopyFile(const std::string& sourceFileName, const std::string& destFileName, bool overwrite) {
  std::error_code ec;
  if (destFileName.empty()) return;
  fs::path dest(destFileName);
  // A bare file name has no parent, and creating an empty path would only report an error.
  if (dest.has_parent_path()) fs::create_directories(dest.parent_path(), ec);
  if (!fs::exists(sourceFileName, ec)) return;
  // With `overwrite` false an existing destination is left as it is, which counts as success and
  // logs nothing.
  fs::copy_file(sourceFileName, dest,
                overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing, ec);
  if (ec) Log::w("cannot copy " + sourceFileName + ": " + ec.message());
}

void FileUtil::CopyDir(const std::string& srcPath, const std::string& aimPath) {
  std::string aim = aimPath;
  // The names below are appended as plain text, so "/out" must become "/out/" first.
  if (aim.empty() || aim.back() != '/') aim += '/';
  std::error_code ec;
  fs::create_directories(aim, ec);
  for (const auto& entry : fs::directory_iterator(srcPath, ec)) {
    std::error_code each;
    if (entry.is_directory(each)) {
      CopyDir(entry.path().string(), aim + entry.path().filename().string());
    } else {
      fs::copy_file(entry.path(), aim + entry.path().filename().string(),
                    fs::copy_options::overwrite_existing, each);
    }
    // The first failure ends the copy of this folder. A nested call returns nothing, so a failure
    // inside a subfolder is logged there and the outer loop carries on.
    if (each) {
      Log::w("无法复制!");
      return;
    }
  }
  if (ec) Log::w("无法复制!");
}

}  // namespace chalk::LumoraCore
