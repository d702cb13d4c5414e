/*
 * Reads and writes text files through the platform's file system and gathers copies of the saves
 * for error reports. `WriteFile` puts a byte-order mark in front of the text and `ReadFile` takes
 * it off again, so callers never handle it. A failed read or write is logged and reaches the
 * caller as an empty text or false. For a report, `BackupSavedatas` first copies the save folder,
 * then adds the app version and the description to a JSON list beside the copy.
 */
#include "core/saves/FileManager.h"

#include <spdlog/spdlog.h>

#include "core/base/MonoSingleton.h"
#include "engine/core/JsonFields.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "sdk/tools/Tools.h"

namespace chalk {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
platform::FileSystem& Files() { return platform::Platform::GetFileSystem(); }

struct InfoRecord {
  std::string Version;
  std::string Description;
  FIELDS(Version, Description)
};
struct BugReporterInfos {
  std::vector<InfoRecord> infos;
  FIELDS(infos)
};
}  // namespace

void FileManager::CreateRelativePath(const std::string& foldName) {
  std::error_code error;
  std::filesystem::create_directories(Files().Resolve(foldName), error);
  if (error) spdlog::error("cannot create folder {}: {}", foldName, error.message());
}

bool FileManager::WriteFile(const std::string& FileName, const std::string& Text) {
  std::string content(kBom);
  content += Text;
  platform::WriteResult result = Files().Write(FileName, content);
  if (!result.Ok()) {
    spdlog::error("write {} failed: {}", FileName, result.error);
    return false;
  }
  return true;
}

std::string FileManager::ReadFile(const std::string& FileName) {
  platform::ReadResult result = Files().Read(FileName);
  if (result.status == platform::ReadResult::Status::Failed) {
    spdlog::error("read {} failed: {}", FileName, result.error);
    return {};
  }
  if (!result.Ok()) return {};
  std::string text = std::move(result.data);
  // A file without the mark is returned as it stands, and one shorter than the mark simply does
  // not match.
  if (text.compare(0, kBom.size(), kBom) == 0) text.erase(0, kBom.size());
  return text;
}

void FileManager::DeleteFile(const std::string& FileName) {
  // A file that is already gone counts as deleted and logs nothing.
  if (!Files().Exists(FileName)) return;
  if (!Files().Remove(FileName)) spdlog::error("delete {} failed", FileName);
}

void BugReporterManager::Copy(const std::string& root) {
  std::error_code error;
  const auto target = Files().Resolve(root + "/Save");
  std::filesystem::create_directories(target, error);
  for (const std::string& name : Files().List("Local")) {
    const auto source = Files().Resolve("Local/" + name);
    // Subfolders are skipped; only the files directly in "Local" are copied.
    if (!std::filesystem::is_regular_file(source, error)) continue;
    std::filesystem::copy_file(source, target / name, std::filesystem::copy_options::overwrite_existing,
                               error);
    spdlog::info("report copy {}", (target / name).string());
    if (error) spdlog::error("report copy {} failed: {}", (target / name).string(), error.message());
  }
}

void BugReporterManager::BackupSavedatas(const std::string& description) {
  // The stamp counts whole seconds, so two errors within one second share a folder: the later copy
  // overwrites the files, while the info list gains a second record.
  const std::string stamp = std::to_string(L_SDK::Tools::GetNowTimeStamp());
  Copy("Dev/" + stamp);
  const std::string infoPath = "Dev/" + stamp + "/info";
  BugReporterInfos infos;
  // The info file is read and written without `FileManager`, hence without the byte-order mark.
  // Both ends must stay alike, or the mark would reach `FromJson`.
  platform::ReadResult stored = Files().Read(infoPath);
  if (stored.Ok() && !stored.data.empty()) {
    if (!FromJson(stored.data, infos)) infos = BugReporterInfos{};
  }
  infos.infos.push_back({platform::Platform::GetDevice().VersionName(), description});
  platform::WriteResult written = Files().Write(infoPath, ToJson(infos));
  if (!written.Ok()) spdlog::error("report {} not written: {}", infoPath, written.error);
}

}  // namespace chalk
