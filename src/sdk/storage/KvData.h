#pragma once
// The SDK's general key-value store: text values by key, typed accessors, kept in the backends chosen by a
// flag set (one file per key, the stored preferences, or an SQLite table with an in-memory cache). Every SQL
// statement passes the key and the value as bound parameters. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "sdk/corelib/JsonUtil.h"
#include "sdk/corelib/Singleton.h"

#include "engine/core/Enum.h"

namespace SQLite {
class Database;
}

namespace chalk {

// Bits: Default 1 (as File), Prefs 2, Sql 4, File 8; NotSave 100. Combinations are looked up in the
// backend tables, not tested bit by bit (100 holds the Sql bit and yet saves nowhere).
enum class KvDataSaveType : int { Default = 1, Prefs = 2, Sql = 4, File = 8, NotSave = 100 };

struct KvDataConfig {
  static inline int saveType = static_cast<int>(KvDataSaveType::Default);
  static inline std::string fileSavePath;
};

CHALK_ENUM(EDataType, String = 1, Int = 2, Long = 3, Float = 4);

class SqlData {
 public:
  using Value = std::variant<std::string, int32_t, int64_t, float>;
  static const std::vector<std::string> COL_NAMES;
  static const std::vector<std::string> COL_TYPES;

  explicit SqlData(const std::string& path);
  ~SqlData();
  void Load();
  void Close();
  bool IsOpen() const { return static_cast<bool>(db_); }

  void SetValue_String(const std::string& key, const std::string& value) { Set(key, value); }
  void SetValue_Int(const std::string& key, int32_t value) { Set(key, value); }
  void SetValue_Long(const std::string& key, int64_t value) { Set(key, value); }
  void SetValue_Float(const std::string& key, float value) { Set(key, value); }
  std::string GetValue_String(const std::string& key, const std::string& defaultValue) const;
  int32_t GetValue_Int(const std::string& key, int32_t defaultValue) const;
  int64_t GetValue_Long(const std::string& key, int64_t defaultValue) const;
  float GetValue_Float(const std::string& key, float defaultValue) const;
  bool ContainsKey(const std::string& key) const { return dataHashTable.count(key) != 0; }
  void DeleteValue(const std::string& key);
  // A select of one of the six columns (any other name is refused); the rows' texts.
  std::vector<std::string> SQL_Select(const std::string& column);

 private:
  void Set(const std::string& key, const Value& value);
  template <class N>
  N GetNumber(const std::string& key, N defaultValue) const;
  std::map<std::string, Value> dataHashTable;
  std::unique_ptr<SQLite::Database> db_;
};

class SqlMgr final : public LumoraCore::Singleton<SqlMgr> {
 public:
  std::unique_ptr<SqlData> playerData;
  void Init();
  void Clear();
  static std::string DatabasePath();
  bool HasKey(const std::string& key) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int32_t value);
  void SetLong(const std::string& key, int64_t value);
  void SetFloat(const std::string& key, float value);
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  int64_t GetLong(const std::string& key, int64_t defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  void DeleteValue(const std::string& key);
};

class KvData {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
  static void SetLong(const std::string& key, int64_t value) { SetString(key, std::to_string(value)); }
  static void SetFloat(const std::string& key, float value);
  static void SetBool(const std::string& key, bool value) { SetString(key, value ? "1" : "0"); }
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static int GetInt(const std::string& key, int defaultValue = 0);
  static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static bool GetBool(const std::string& key, bool defaultValue = false);
  // The stored text read as JSON into a T; none when nothing is stored or it does not parse.
  template <class T>
  static std::unique_ptr<T> GetString(const std::string& key) {
    const std::string text = GetString(key, std::string());
    if (text.empty()) return nullptr;
    return LumoraCore::JsonUtil::FromJson<T>(text, LumoraCore::SingletonTypeName<T>());
  }
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void Open() { SqlMgr::Instance().Init(); }
  static void Close() { SqlMgr::Instance().Clear(); }
};

}  // namespace chalk
