/*
 * Turns a document's JSON into an enciphered text file and back, and reports trouble on either
 * way. Writing goes through AES in CBC mode and Base64 to `FileManager`; `ReadDocument` undoes
 * these steps in reverse and fills the record's fields. `CheckJson` judges the JSON of a document
 * and passes a failure on to `SaveError`, except for a new player. `LoadError` and `SaveError`
 * each raise a static flag and have the save folder copied for a report.
 */
#include "core/saves/LocalDataManager.h"

#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/saves/FileManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Crypto.h"

namespace chalk {

bool LocalDataManager::_LoadError = false;
bool LocalDataManager::_SaveError = false;
bool LocalDataManager::RefuseSave = false;

namespace {
constexpr const char* kDefaultKey = "trelvix.trelvix.trelvix.trelvix.";
constexpr const char* kDefaultIv = "trelvix.trelvix.";
}  // namespace

// Files read back only with the key and the `iv_16` value they were written with. Changing either
// makes existing saves look damaged.
std::string LocalDataManager::key_32() {
  return platform::Platform::GetSettings().GetText("saves.key_32", kDefaultKey);
}
std::string LocalDataManager::iv_16() {
  return platform::Platform::GetSettings().GetText("saves.iv_16", kDefaultIv);
}

std::string LocalDataManager::ShortMd5(const std::string& text) {
  // Takes bytes 4 to 11 of the 16-byte digest, which makes 16 hex characters. File names rest on
  // this, so another cut or another class name would no longer find the existing files.
  return crypto::HexEncode(crypto::Md5Raw(text).substr(4, 8), true);
}

std::string LocalDataManager::GetFileLocalPath(const std::string& className) {
  // Asking for a path also creates the folder, so a write that follows finds it there.
  FileManager::CreateRelativePath("Local");
  return "Local/" + ShortMd5(className);
}

std::string LocalDataManager::GetFileBackupPath(const std::string& className) {
  FileManager::CreateRelativePath("Local");
  // The suffix is added before hashing, so the backup gets a name of its own in the same folder.
  return "Local/" + ShortMd5(className + "_BackUp");
}

// An empty result stands for both empty input and a failed cipher; `WriteCiphered` treats either
// as a failure.
std::string LocalDataManager::Encrypt(const std::string& value) {
  if (value.empty()) {
    spdlog::info("Encrypt can not be empty");
    return value;
  }
  auto cipher = crypto::AesEncrypt(value, key_32(), crypto::AesMode::CBC, iv_16());
  if (!cipher) {
    spdlog::error("Encrypt failed");
    return {};
  }
  return crypto::Base64Encode(*cipher);
}

std::string LocalDataManager::Decrypt(const std::string& value) {
  if (value.empty()) {
    spdlog::info("Decrypt can not be empty");
    return value;
  }
  auto bytes = crypto::Base64Decode(value);
  if (!bytes) {
    spdlog::error("Decrypt failed: not Base64");
    return {};
  }
  auto plain = crypto::AesDecrypt(*bytes, key_32(), crypto::AesMode::CBC, iv_16());
  if (!plain) {
    spdlog::error("Decrypt failed: bad cipher text");
    return {};
  }
  return *plain;
}

// A cipher that fails on real text comes back empty and so compares unequal. Empty text passes,
// however, so `CheckJson` has to test for it first.
bool LocalDataManager::EnDeCheck(const std::string& value) { return Decrypt(Encrypt(value)) == value; }

bool LocalDataManager::WriteCiphered(const std::string& relativePath, const std::string& json) {
  if (RefuseSave) {
    spdlog::error("已禁止写入");
    return false;
  }
  std::string cipher = Encrypt(json);
  // Stopping here keeps the old file from being replaced by one without content.
  if (cipher.empty()) return false;
  return FileManager::WriteFile(relativePath, cipher);
}

bool LocalDataManager::ReadDocument(const std::string& relativePath, const FieldedRef& record,
                                    std::string& stored, std::string& deciphered) {
  // `stored` and `deciphered` are filled as far as the reading gets, so after a failure the caller
  // can still log them. An empty `stored` means there was no text to read at all.
  stored = FileManager::ReadFile(relativePath);
  if (stored.empty()) return false;
  // A damaged file is an expected case here: report it quietly and let the caller fall back.
  auto bytes = crypto::Base64Decode(stored);
  if (!bytes) return false;
  auto plain = crypto::AesDecrypt(*bytes, key_32(), crypto::AesMode::CBC, iv_16());
  if (!plain) return false;
  deciphered = *plain;
  std::string error;
  return ReadJsonFields(deciphered, record, &error);
}

bool LocalDataManager::CheckJson(const std::string& className, const std::string& json, const FieldedRef&,
                                 bool readBackOk) {
  if (RefuseSave) {
    spdlog::error("已禁止写入");
    return false;
  }
  // The first test that fails gives the reason, and an empty reason means the JSON passed.
  std::string reason;
  if (json.empty())
    reason = "-存档-空";
  else if (!EnDeCheck(json))
    reason = "-存档-json 加密验证失败";
  else if (!readBackOk)
    reason = "-存档-back up type convert error!";
  if (reason.empty()) return true;
  const std::string line = className + reason;
  spdlog::error("{}", line);
  // For a new player the failure is only logged, with no event, flag or report copy.
  if (IsNewGuy()) return false;
  SaveError("保存的信息无法通过测试: className=" + className + ",jsonDecrypt=" + json + ",log=" + line);
  return false;
}

void LocalDataManager::LogDamaged(const std::string& path, const std::string& stored,
                                  const std::string& deciphered) {
  spdlog::warn("存档损坏 {0} , 原内容{1}, 翻译内容 {2}", path, stored, deciphered);
}

void LocalDataManager::LogReset(const std::string& className, const std::string& path, bool damaged,
                                std::size_t storedSize) {
  // Only a damaged file counts as a load error and gets a report copy. A reset without damage
  // leaves just the info line below.
  if (damaged)
    LoadError(fmt::format("存档重置,className={0},filePath={1},hasLoadBackup?={2},readedStrE_Size={3}",
                          className, path, "True", storedSize));
  spdlog::info("未能成功读取备份存档,重置 并保存新数据,name={}, 路径={}", className, path);
}

bool LocalDataManager::IsNewGuy() { return LocalDataCtrl::Instance().IsNewGuy(); }

void LocalDataManager::LoadError(const std::string& descript) {
  _LoadError = true;
  spdlog::error("{}", descript);
  BugReporterManager::BackupSavedatas(descript);
}

void LocalDataManager::SaveError(const std::string& descript) {
  _SaveError = true;
  EventCentre::Broadcast(GameEventType::SaveError, SaveErrorArgs{});
  BugReporterManager::BackupSavedatas(descript);
}

}  // namespace chalk
