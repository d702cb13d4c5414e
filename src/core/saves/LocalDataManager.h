#pragma once
// Stores every save document as two enciphered files in "Local": a main file written when a feature saves,
// and a backup rewritten from a good main file at load and every 15 s. Loading prefers the main file, falls
// back to the backup, and otherwise resets the document. Files are named by the short MD5 of the class name;
// the content is Base64 of AES-256-CBC (PKCS#7) of the document's JSON, stored as UTF-8 with a byte-order
// mark. Every file is replaced atomically, so a kill at any moment leaves the old or the new file, never a
// torn one.
//
// The cipher key and IV are settings ("saves.key_32", "saves.iv_16") whose defaults are the values the
// installed base was written with.

#include <functional>
#include <memory>
#include <string>

#include "core/saves/ILocalData.h"
#include "engine/core/JsonFields.h"

namespace chalk {

class LocalDataManager {
 public:
  static bool _LoadError;  // a document failed to load and was reset from a damaged file
  static bool _SaveError;  // a save check failed
  static bool RefuseSave;  // the save-error pop-up opened: no more writes this run

  static std::string key_32();
  static std::string iv_16();

  // Loads T and hands it to `setter`; true when a stored document was used, false when a new one was made.
  template <class T>
  static bool Load(const std::function<void(std::unique_ptr<T>)>& setter);
  // Checks and writes the main file; true when written.
  template <class T>
  static bool Save(T& instance);
  // Checks and writes the backup file only; true when written.
  template <class T>
  static bool BackUp(T& instance);
  template <class T>
  static bool SaveBackUp(const std::string& decrypt) {
    return WriteCiphered(GetFileBackupPath(T::kClassName), decrypt);
  }
  template <class T>
  static std::unique_ptr<T> LoadBackups();
  // The pre-write check; hands out the JSON text.
  template <class T>
  static bool SaveCheck(T& instance, std::string& jsonDecrypt);

  static std::string GetFileLocalPath(const std::string& className);
  static std::string GetFileBackupPath(const std::string& className);
  // Bytes 4..11 of the MD5 of the text, as 16 upper-case hexadecimal digits.
  static std::string ShortMd5(const std::string& text);

  static std::string Encrypt(const std::string& value);
  static std::string Decrypt(const std::string& value);
  static bool EnDeCheck(const std::string& value);

  static void LoadError(const std::string& descript);
  static void SaveError(const std::string& descript);

  // Non-template steps behind the templates.
  static bool WriteCiphered(const std::string& relativePath, const std::string& json);
  // Reads, deciphers and parses one file into `record`; `stored` and `deciphered` are handed out for logging.
  static bool ReadDocument(const std::string& relativePath, const FieldedRef& record, std::string& stored,
                           std::string& deciphered);
  static bool CheckJson(const std::string& className, const std::string& json, const FieldedRef& readBack,
                        bool readBackOk);
  static void LogDamaged(const std::string& path, const std::string& stored, const std::string& deciphered);
  static void LogReset(const std::string& className, const std::string& path, bool damaged,
                       std::size_t storedSize);
  static bool IsNewGuy();
};

template <class T>
bool LocalDataManager::Load(const std::function<void(std::unique_ptr<T>)>& setter) {
  const std::string mainPath = GetFileLocalPath(T::kClassName);
  std::string stored, deciphered;
  bool damaged = false;
  {
    auto document = std::make_unique<T>();
    if (ReadDocument(mainPath, FieldedRef(*document), stored, deciphered)) {
      SaveBackUp<T>(deciphered);
      setter(std::move(document));
      return true;
    }
    if (!stored.empty()) {
      LogDamaged(mainPath, stored, deciphered);
      damaged = true;
    }
  }
  if (auto backup = LoadBackups<T>()) {
    setter(std::move(backup));
    return true;
  }
  LogReset(T::kClassName, mainPath, damaged, stored.size());
  auto fresh = std::make_unique<T>();
  fresh->OnReset();
  Save(*fresh);
  setter(std::move(fresh));
  return false;
}

template <class T>
std::unique_ptr<T> LocalDataManager::LoadBackups() {
  auto document = std::make_unique<T>();
  std::string stored, deciphered;
  if (ReadDocument(GetFileBackupPath(T::kClassName), FieldedRef(*document), stored, deciphered))
    return document;
  return nullptr;
}

template <class T>
bool LocalDataManager::SaveCheck(T& instance, std::string& jsonDecrypt) {
  jsonDecrypt = ToJson(instance);
  auto readBack = std::make_unique<T>();
  std::string error;
  const bool readOk = !jsonDecrypt.empty() && FromJson(jsonDecrypt, *readBack, &error);
  return CheckJson(T::kClassName, jsonDecrypt, FieldedRef(*readBack), readOk);
}

template <class T>
bool LocalDataManager::Save(T& instance) {
  std::string json;
  if (!SaveCheck(instance, json)) return false;
  return WriteCiphered(GetFileLocalPath(T::kClassName), json);
}

template <class T>
bool LocalDataManager::BackUp(T& instance) {
  std::string json;
  if (!SaveCheck(instance, json)) return false;
  // The write's own result: a failed backup write is not a success.
  return SaveBackUp<T>(json);
}

}  // namespace chalk
