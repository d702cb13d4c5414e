#include "sdk/files/ZipHelper.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/threads/JobRunner.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"

namespace chalk::L_SDK {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "ZipHelper";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A name that would be written outside the target folder.
bool ClimbsOut(const std::string& name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) return true;
  std::string part;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (part == "..") return true;
      part.clear();
    } else {
      part += name[i];
    }
  }
  return false;
}

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

std::string ZipErrorText(int code) {
  zip_error_t failure;
  zip_error_init_with_code(&failure, code);
  std::string text = zip_error_strerror(&failure);
  zip_error_fini(&failure);
  return text;
}

// Closes (discarding any change) an archive that is still open when a job leaves early.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Writes an entry's bytes to `target` through a 2048-byte buffer, replacing the file.
void WriteEntry(zip_t* archive, zip_uint64_t index, const std::string& target) {
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (!entry) Fail(zip_strerror(archive));
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  char buffer[2048];
  zip_int64_t n = 0;
  while (out && (n = zip_fread(entry, buffer, sizeof buffer)) > 0) out.write(buffer, n);
  const std::string readError = n < 0 ? zip_file_strerror(entry) : "";
  zip_fclose(entry);
  if (n < 0) Fail(readError);
  if (!out) Fail("cannot write " + target);
}

// Unpacks `zipPath` into `target`; throws with the error's message.
void Extract(const std::string& zipPath, const std::string& target, const std::string& filter) {
  fs::create_directories(target);
  int code = 0;
  Archive archive(zip_open(zipPath.c_str(), ZIP_RDONLY, &code));
  if (!archive) Fail(ZipErrorText(code));
  std::set<std::string> handled;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(archive.get(), index, 0);
    const std::string name = raw ? raw : "";
    if (Contains(name, "__MACOSX") || Contains(name, ".DS_Store") || Contains(name, ".zip")) continue;
    if (!filter.empty() && !Contains(name, filter)) continue;
    if (ClimbsOut(name)) Fail("the entry " + name + " lies outside the target folder");
    const auto slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash) + "/";
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (file == "Android") file = "ZipAndroid";
    fs::create_directories(target + "/" + folder);
    if (!file.empty() && handled.insert(name).second)
      WriteEntry(archive.get(), index, target + "/" + folder + file);
    // An entry that passed the filter ends the job unless its own file name also holds the filter.
    if (!filter.empty() && !Contains(file, filter)) break;
  }
}

// Adds the files below `folder`, named relative to `root`; sub-folders of an excluded name are left out.
void AddFolder(zip_t* archive, const fs::path& root, const fs::path& folder,
               const std::vector<std::string>& excluded) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (Contains(path, ".DS_Store")) continue;
    if (entry.is_directory()) {
      const std::string name = entry.path().filename().string();
      if (std::find(excluded.begin(), excluded.end(), name) == excluded.end())
        AddFolder(archive, root, entry.path(), excluded);
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("cannot read " + path);
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    if (!copy) Fail("out of memory reading " + path);
    std::memcpy(copy, bytes.data(), bytes.size());  // NOLINT(bugprone-not-null-terminated-result): bytes
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    if (!source) {
      std::free(copy);
      Fail(zip_strerror(archive));
    }
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    const zip_int64_t index =
        zip_file_add(archive, relative.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      Fail(zip_strerror(archive));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_mtime(archive, at, std::time(nullptr), 0) != 0)
      Fail(zip_strerror(archive));
  }
}

// Packs `dirPath` into `zipFilePath` (beside the folder when empty).
bool Pack(const std::string& dirPath, const std::string& zipFilePath,
          const std::vector<std::string>& excluded) {
  if (dirPath.empty()) {
    Log::w(kTag, "===要压缩的文件夹不能为空！");
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(dirPath, ec)) {
    Log::w(kTag, "===要压缩的文件夹不存在！");
    return false;
  }
  try {
    std::string folder = dirPath;
    if (folder.back() != '/') folder += '/';
    const std::string archivePath =
        zipFilePath.empty() ? folder.substr(0, folder.size() - 1) + ".zip" : zipFilePath;
    int code = 0;
    Archive archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) Fail("cannot create " + archivePath + ": " + ZipErrorText(code));
    AddFolder(archive.get(), folder, folder, excluded);
    if (zip_close(archive.get()) != 0) Fail(zip_strerror(archive.get()));
    (void)archive.release();  // closed by zip_close
    return true;
  } catch (const std::exception& e) {
    Log::w(kTag, e.what());
    return false;
  }
}

}  // namespace

void ZipHelper::StartWorker(const char* startLine, void (*job)()) {
  SdkJobs().Submit([startLine, job](std::stop_token) {
    Log::w(kTag, startLine);
    job();
  });
}

void ZipHelper::UnZipFile() {
  std::string zipPath, target, filter;
  UnZipCallBack callBack;
  bool onCaller = false;
  {
    std::lock_guard lock(m_Lock);
    zipPath = m_UnZipFile;
    target = m_TargetDirectory;
    filter = _filterFileName;
    callBack = m_CallBack;
    onCaller = IsMainUnZip;
  }
  bool ok = true;
  std::string error;
  try {
    Extract(zipPath, target, filter);
  } catch (const std::exception& e) {
    ok = false;
    error = e.what();
    Log::e(kTag, "===解压错误:" + error);
  }
  if (!callBack) return;
  if (onCaller)
    callBack(ok, error);
  else
    SdkMainQueue().Post([callBack, ok, error] { callBack(ok, error); });
}

void ZipHelper::ZipFile() {
  std::string folder, archive;
  std::vector<std::string> excluded;
  ZipCallBack callBack;
  {
    std::lock_guard lock(m_Lock);
    folder = m_ZipFile;
    archive = m_ZipFilePath;
    excluded = m_excForder;
    callBack = m_ZipCallBack;
  }
  const bool ok = Pack(folder, archive, excluded);
  SdkMainQueue().Post([callBack, ok] {
    if (callBack) callBack(ok);
  });
}

void ZipHelper::AsyncUnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack,
                           const std::string& filterFileName) {
  {
    std::lock_guard lock(m_Lock);
    m_UnZipFile = zipPath;
    m_TargetDirectory = targetDir;
    m_CallBack = std::move(callBack);
    IsMainUnZip = false;
    _filterFileName = filterFileName;
  }
  StartWorker("===开始异步解压!", &UnZipFile);
}

void ZipHelper::UnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack) {
  {
    std::lock_guard lock(m_Lock);
    m_UnZipFile = zipPath;
    m_TargetDirectory = targetDir;
    m_CallBack = std::move(callBack);
    IsMainUnZip = true;
  }
  Log::w(kTag, "===开始主线程解压!");
  UnZipFile();
}

void ZipHelper::AsyncZip(const std::string& dirPath, const std::string& zipFilePath, ZipCallBack callBack,
                         const std::vector<std::string>& excForder) {
  {
    std::lock_guard lock(m_Lock);
    m_ZipFile = dirPath;
    m_ZipFilePath = zipFilePath;
    m_ZipCallBack = std::move(callBack);
    m_excForder = excForder;
  }
  StartWorker("===开始异步压缩!", &ZipFile);
}

// --- files relative to the data folder

using Core = LumoraCore::FileUtil;
bool FileUtil::WriteFileByPath(const std::string& p, const std::string& t) {
  return Core::WriteFileByPath(p, t);
}
bool FileUtil::WriteFile(const std::string& p, const std::string& n, const std::string& t) {
  return Core::WriteFile(p, n, t);
}
bool FileUtil::WriteFile(const std::string& n, const std::string& t) { return Core::WriteFile(n, t); }
std::string FileUtil::ReadFile(const std::string& n) { return Core::ReadFile(n); }
std::string FileUtil::ReadFileByPath(const std::string& p) { return Core::ReadFileByPath(p); }
void FileUtil::DeleteFile(const std::string& n) { Core::DeleteFile(n); }
void FileUtil::DeleteFileByPath(const std::string& p) { Core::DeleteFileByPath(p); }
bool FileUtil::WriteFileInProject(const std::string& n, const std::string& t) {
  return Core::WriteFileInProject(n, t);
}
void FileUtil::DeleteDirectory(const std::string& d, bool root) { Core::DeleteDirectory(d, root); }
void FileUtil::DeleteDirAllFiles(const std::string& d, bool children) {
  Core::DeleteDirAllFiles(d, children);
}
void FileUtil::DeleteAllFile(const std::string& d, bool dirs) { Core::DeleteAllFile(d, dirs); }
void FileUtil::CopyFolder(const std::string& s, const std::string& d, bool children) {
  Core::CopyFolder(s, d, children);
}
void FileUtil::CopyFile(const std::string& s, const std::string& d, bool overwrite) {
  Core::CopyFile(s, d, overwrite);
}
void FileUtil::CopyDir(const std::string& s, const std::string& d) { Core::CopyDir(s, d); }

}  // namespace chalk::L_SDK
