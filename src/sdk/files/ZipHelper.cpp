#include "sdk/files/ZipHelper.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "engine/threads/JobRunner.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"

namespace chalk::L_SDK {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "ZipHelper";

// The latest job of each kind; a new job replaces the fields read by a job that has not started yet.
struct UnZipState {
  ZipHelper::UnZipJob job;
  ZipHelper::UnZipCallBack callBack;
};
std::mutex g_jobs;
UnZipState g_unzip;
ZipHelper::ZipJob g_zip;
ZipHelper::ZipCallBack g_zipCallBack;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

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

}  // namespace

bool ZipHelper::RunUnZip(const UnZipJob& job, std::string& error) {
  std::error_code ec;
  fs::create_directories(job.targetDirectory, ec);
  int code = 0;
  zip_t* archive = zip_open(job.zipFile.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t failure;
    zip_error_init_with_code(&failure, code);
    error = zip_error_strerror(&failure);
    zip_error_fini(&failure);
    return false;
  }
  std::set<std::string> handled;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  bool ok = true;
  for (zip_int64_t i = 0; i < count && ok; ++i) {
    const char* raw = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    const std::string name = raw ? raw : "";
    if (Contains(name, "__MACOSX") || Contains(name, ".DS_Store") || Contains(name, ".zip")) continue;
    if (!job.filter.empty() && !Contains(name, job.filter.c_str())) continue;
    if (ClimbsOut(name)) {
      error = "the entry " + name + " lies outside the target folder";
      ok = false;
      break;
    }
    const auto slash = name.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash) + "/";
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (file == "Android") file = "ZipAndroid";
    fs::create_directories(job.targetDirectory + "/" + folder, ec);
    if (file.empty() || handled.count(name)) continue;
    handled.insert(name);
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (!entry) {
      error = zip_strerror(archive);
      ok = false;
      break;
    }
    const std::string target = job.targetDirectory + "/" + folder + file;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char buffer[2048];
    zip_int64_t n = 0;
    while (out && (n = zip_fread(entry, buffer, sizeof buffer)) > 0) out.write(buffer, n);
    zip_fclose(entry);
    if (n < 0 || !out) {
      error = "cannot write " + target;
      ok = false;
      break;
    }
    // An entry that passed the filter ends the job unless its own file name also holds the filter.
    if (!job.filter.empty() && !Contains(file, job.filter.c_str())) break;
  }
  zip_discard(archive);
  return ok;
}

namespace {

bool AddFolder(zip_t* archive, const fs::path& root, const fs::path& folder,
               const std::vector<std::string>& excluded) {
  std::error_code ec;
  std::vector<fs::directory_entry> entries(fs::directory_iterator(folder, ec), fs::directory_iterator());
  if (ec) return false;
  for (const auto& entry : entries) {
    const std::string path = entry.path().string();
    if (Contains(path, ".DS_Store")) continue;
    if (entry.is_directory(ec)) {
      const std::string name = entry.path().filename().string();
      if (std::find(excluded.begin(), excluded.end(), name) != excluded.end()) continue;
      if (!AddFolder(archive, root, entry.path(), excluded)) return false;
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return false;
    void* copy = std::malloc(std::max<std::size_t>(bytes.size(), 1));
    if (!copy) return false;
    std::memcpy(copy, bytes.data(),
                bytes.size());  // NOLINT(bugprone-not-null-terminated-result): bytes, not text
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    if (!source) {
      std::free(copy);
      return false;
    }
    const std::string relative = fs::relative(entry.path(), root, ec).generic_string();
    zip_int64_t index = zip_file_add(archive, relative.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), std::time(nullptr), 0);
  }
  return true;
}

}  // namespace

bool ZipHelper::RunZip(const ZipJob& job) {
  if (job.folder.empty()) {
    Log::w(kTag, "===要压缩的文件夹不能为空！");
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(job.folder, ec)) {
    Log::w(kTag, "===要压缩的文件夹不存在！");
    return false;
  }
  std::string folder = job.folder;
  if (folder.back() != '/') folder += '/';
  std::string archivePath = job.archive.empty() ? folder.substr(0, folder.size() - 1) + ".zip" : job.archive;
  int code = 0;
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    Log::w(kTag, "cannot create " + archivePath);
    return false;
  }
  if (!AddFolder(archive, folder, folder, job.excluded)) {
    Log::w(kTag, std::string("cannot pack: ") + zip_strerror(archive));
    zip_discard(archive);
    return false;
  }
  if (zip_close(archive) != 0) {
    Log::w(kTag, std::string("cannot finish the archive: ") + zip_strerror(archive));
    zip_discard(archive);
    return false;
  }
  return true;
}

void ZipHelper::AsyncUnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack,
                           const std::string& filterFileName) {
  {
    std::lock_guard lock(g_jobs);
    g_unzip = {{zipPath, targetDir, filterFileName}, std::move(callBack)};
  }
  SdkJobs().Submit([](std::stop_token) {
    Log::w(kTag, "===开始异步解压!");
    UnZipState state;
    {
      std::lock_guard lock(g_jobs);
      state = g_unzip;
    }
    std::string error;
    const bool ok = RunUnZip(state.job, error);
    if (!ok) Log::e(kTag, "===解压错误:" + error);
    SdkMainQueue().Post([callBack = state.callBack, ok, error] {
      if (callBack) callBack(ok, ok ? std::string() : error);
    });
  });
}

void ZipHelper::UnZip(const std::string& zipPath, const std::string& targetDir, UnZipCallBack callBack) {
  UnZipState state;
  {
    std::lock_guard lock(g_jobs);
    g_unzip = {{zipPath, targetDir, g_unzip.job.filter}, std::move(callBack)};
    state = g_unzip;
  }
  Log::w(kTag, "===开始主线程解压!");
  std::string error;
  const bool ok = RunUnZip(state.job, error);
  if (!ok) Log::e(kTag, "===解压错误:" + error);
  if (state.callBack) state.callBack(ok, ok ? std::string() : error);
}

void ZipHelper::AsyncZip(const std::string& dirPath, const std::string& zipFilePath, ZipCallBack callBack,
                         const std::vector<std::string>& excForder) {
  {
    std::lock_guard lock(g_jobs);
    g_zip = {dirPath, zipFilePath, excForder};
    g_zipCallBack = std::move(callBack);
  }
  SdkJobs().Submit([](std::stop_token) {
    Log::w(kTag, "===开始异步压缩!");
    ZipJob job;
    ZipCallBack callBack;
    {
      std::lock_guard lock(g_jobs);
      job = g_zip;
      callBack = g_zipCallBack;
    }
    const bool ok = RunZip(job);
    SdkMainQueue().Post([callBack, ok] {
      if (callBack) callBack(ok);
    });
  });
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
