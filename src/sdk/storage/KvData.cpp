/*
 * Stores values by key in files, preferences or an SQLite table, as the save mode selects. KvData
 * turns typed values into text and passes them to each backend of the mode; on reads it asks the
 * backends in turn. The SQL route goes through SqlMgr to SqlData, which answers reads from an
 * in-memory map and writes each change through to the table. The map is filled by Load, so
 * SqlMgr::Init must run before SQL values can be read or kept; until then SQL writes are dropped
 * and reads give the default.
 */
#include "sdk/storage/KvData.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/JsonFields.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/EventCenter.h"

namespace chalk {

namespace fs = std::filesystem;

// Paired by index with COL_TYPES to build the CREATE TABLE text, and also the list of names
// SQL_Select accepts. Load and ColumnOf spell the same names out, so a renamed column must change
// there too.
const std::vector<std::string> SqlData::COL_NAMES = {"key",         "valueType",  "valueInt",
                                                     "valueString", "valueFloat", "valueLong"};
const std::vector<std::string> SqlData::COL_TYPES = {"TEXT", "INTEGER", "INTEGER", "TEXT", "REAL", "TEXT"};

namespace {

// The cases follow the order of the alternatives in SqlData::Value: string 0, int32_t 1, int64_t
// 2, float 3. The stored type code is this index plus one, so reordering the variant would make
// existing rows read as another type.
const char* ColumnOf(const SqlData::Value& value) {
  switch (value.index()) {
    case 0:
      return "valueString";
    case 1:
      return "valueInt";
    case 2:
      return "valueLong";
    default:
      return "valueFloat";
  }
}

void Bind(SQLite::Statement& statement, int index, const SqlData::Value& value) {
  switch (value.index()) {
    case 0:
      statement.bind(index, std::get<std::string>(value));
      break;
    case 1:
      statement.bind(index, std::get<int32_t>(value));
      break;
    case 2:
      // A 64-bit value is stored as decimal text, matching the TEXT type of valueLong; Load parses
      // it back.
      statement.bind(index, std::to_string(std::get<int64_t>(value)));
      break;
    default:
      statement.bind(index, static_cast<double>(std::get<float>(value)));
  }
}

std::string Text(const SqlData::Value& value) {
  switch (value.index()) {
    case 0:
      return std::get<std::string>(value);
    case 1:
      return std::to_string(std::get<int32_t>(value));
    case 2:
      return std::to_string(std::get<int64_t>(value));
    default:
      return FormatFloat(std::get<float>(value));
  }
}

}  // namespace

// When opening fails, db_ stays null and the object still works as a plain in-memory map: Load
// does nothing, and Set and DeleteValue touch only the map.
SqlData::SqlData(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  const fs::path older = fs::path(LumoraCore::FileUtil::PersistentPath()) / "lumora" / "lumora.db";
  // Takes over the older database only when there is none at the new path. This has to come before
  // the open, because OPEN_CREATE makes the file and the copy would then never happen.
  if (!fs::exists(path, ec) && fs::exists(older, ec)) fs::copy_file(older, path, ec);
  try {
    db_ = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  } catch (const std::exception& failure) {
    Log::w("SqlData Open", failure.what());
  }
}

SqlData::~SqlData() { Close(); }

void SqlData::Load() {
  if (!db_) return;
  try {
    SQLite::Statement check(*db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?");
    check.bind(1, "data");
    // A missing table is created and Load ends there, since a new table has no rows to read.
    if (!check.executeStep() || check.getColumn(0).getInt() == 0) {
      if (COL_NAMES.size() != COL_TYPES.size()) {
        Log::e("col Count != col Type Count.");
        return;
      }
      std::string create = "CREATE TABLE data (";
      // Gives "CREATE TABLE data (key TEXT, valueType INTEGER, valueInt INTEGER, ..." with a comma
      // before each column but the first.
      for (std::size_t i = 0; i < COL_NAMES.size(); ++i)
        create += (i ? ", " : "") + COL_NAMES[i] + " " + COL_TYPES[i];
      db_->exec(create + ")");
      return;
    }
    SQLite::Statement rows(*db_,
                           "SELECT key, valueType, valueInt, valueString, valueFloat, valueLong FROM data");
    while (rows.executeStep()) {
      const std::string key = rows.getColumn(0).getString();
      // The type code tells which one column holds the value; the others may be NULL or left from
      // an earlier type. A row with an unknown code is skipped, so its key counts as absent.
      switch (rows.getColumn(1).getInt()) {
        case 1:
          dataHashTable[key] = rows.getColumn(3).getString();
          break;
        case 2:
          dataHashTable[key] = static_cast<int32_t>(rows.getColumn(2).getInt());
          break;
        case 3: {
          const std::string text = rows.getColumn(5).getString();
          char* end = nullptr;
          long long parsed = std::strtoll(text.c_str(), &end, 10);
          // The whole text must be a number: "42" gives 42, while "42x" or an empty text gives 0.
          dataHashTable[key] = static_cast<int64_t>(end && *end == '\0' && !text.empty() ? parsed : 0);
          break;
        }
        case 4:
          dataHashTable[key] = static_cast<float>(rows.getColumn(4).getDouble());
          break;
        default:
          break;
      }
    }
  } catch (const std::exception& failure) {
    Log::w("SqlData ExecuteReader", failure.what());
  }
}

// Whether the key is in the map decides between UPDATE and INSERT, so the map has to mirror the
// table, which is why Load comes before the first Set. For an int on a known key the statement is
// "UPDATE data SET valueType=?, valueInt=? WHERE key=?"; only the column name is joined in, and it
// comes from the fixed names in ColumnOf.
void SqlData::Set(const std::string& key, const Value& value) {
  if (db_) {
    try {
      if (dataHashTable.count(key)) {
        // The type code is updated with the value: otherwise a key rewritten with another type would read its
        // old value again after a reload.
        SQLite::Statement update(
            *db_, std::string("UPDATE data SET valueType=?, ") + ColumnOf(value) + "=? WHERE key=?");
        update.bind(1, static_cast<int>(value.index()) + 1);
        Bind(update, 2, value);
        update.bind(3, key);
        update.exec();
      } else {
        SQLite::Statement insert(
            *db_, std::string("INSERT INTO data (key, valueType, ") + ColumnOf(value) + ") VALUES (?, ?, ?)");
        insert.bind(1, key);
        insert.bind(2, static_cast<int>(value.index()) + 1);
        Bind(insert, 3, value);
        insert.exec();
      }
    } catch (const std::exception& failure) {
      Log::w("SqlData ExecuteNonQuery", failure.what());
    }
  }
  // Runs after a failed statement or without a database as well, so the new value can be read for
  // the rest of the run. It must stay after the count check above, or a new key would look like an
  // existing one.
  dataHashTable[key] = value;
}

// A value of another type is turned into text, so an int stored as 7 is returned as "7"; the
// default is used only for an absent key.
std::string SqlData::GetValue_String(const std::string& key, const std::string& defaultValue) const {
  auto found = dataHashTable.find(key);
  return found == dataHashTable.end() ? defaultValue : Text(found->second);
}
// A cached value as a number of type N; a text value is parsed as the C library does (0 when it is no
// number).
template <class N>
N SqlData::GetNumber(const std::string& key, N defaultValue) const {
  auto found = dataHashTable.find(key);
  if (found == dataHashTable.end()) return defaultValue;
  // Converts from whatever type is cached: a float 2.9 read as an int gives 2, and the text
  // "12abc" gives 12. The branches are constexpr because a string cannot be cast to a number and
  // that branch would not compile for it.
  return std::visit(
      [](const auto& v) -> N {
        if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::string>)
          return static_cast<N>(v);
        else if constexpr (std::is_same_v<N, int32_t>)
          return static_cast<int32_t>(std::atoi(v.c_str()));
        else if constexpr (std::is_same_v<N, int64_t>)
          return std::atoll(v.c_str());
        else
          return std::strtof(v.c_str(), nullptr);
      },
      found->second);
}
int32_t SqlData::GetValue_Int(const std::string& key, int32_t defaultValue) const {
  return GetNumber(key, defaultValue);
}
int64_t SqlData::GetValue_Long(const std::string& key, int64_t defaultValue) const {
  return GetNumber(key, defaultValue);
}
float SqlData::GetValue_Float(const std::string& key, float defaultValue) const {
  return GetNumber(key, defaultValue);
}

// The map entry goes first, so reads stop finding the key even when there is no open database.
void SqlData::DeleteValue(const std::string& key) {
  dataHashTable.erase(key);
  if (!db_) return;
  try {
    SQLite::Statement remove(*db_, "DELETE FROM data WHERE key=?");
    remove.bind(1, key);
    remove.exec();
  } catch (const std::exception& failure) {
    Log::w("SqlData ExecuteNonQuery", failure.what());
  }
}

std::vector<std::string> SqlData::SQL_Select(const std::string& column) {
  std::vector<std::string> texts;
  // A column name cannot be a bound parameter, so it is joined into the statement only after
  // matching one of COL_NAMES exactly.
  if (!db_ || std::find(COL_NAMES.begin(), COL_NAMES.end(), column) == COL_NAMES.end()) return texts;
  try {
    SQLite::Statement select(*db_, "SELECT " + column + " FROM data");
    while (select.executeStep()) texts.push_back(select.getColumn(0).getString());
  } catch (const std::exception& failure) {
    Log::w("SqlData SQL_Select", failure.what());
  }
  return texts;
}

// Releases only the connection. The map stays, so getters keep answering and later Set calls
// change memory alone.
void SqlData::Close() { db_.reset(); }

// --- SqlMgr

std::string SqlMgr::DatabasePath() { return LumoraCore::FileUtil::PersistentPath() + "/lumora/db/data.db"; }
void SqlMgr::Init() {
  // Destroys the previous SqlData first, so its connection is closed before the same file is
  // opened again.
  Clear();
  playerData = std::make_unique<SqlData>(DatabasePath());
  playerData->Load();
}
void SqlMgr::Clear() { playerData.reset(); }
// As in the other SqlMgr methods, a missing SqlData or an empty key is treated as nothing stored:
// setters ignore the call and getters return the default.
bool SqlMgr::HasKey(const std::string& key) const {
  return playerData && !key.empty() && playerData->ContainsKey(key);
}
void SqlMgr::SetString(const std::string& key, const std::string& value) {
  if (playerData && !key.empty()) playerData->SetValue_String(key, value);
}
void SqlMgr::SetInt(const std::string& key, int32_t value) {
  if (playerData && !key.empty()) playerData->SetValue_Int(key, value);
}
void SqlMgr::SetLong(const std::string& key, int64_t value) {
  if (playerData && !key.empty()) playerData->SetValue_Long(key, value);
}
void SqlMgr::SetFloat(const std::string& key, float value) {
  if (playerData && !key.empty()) playerData->SetValue_Float(key, value);
}
std::string SqlMgr::GetString(const std::string& key, const std::string& defaultValue) const {
  if (!playerData || key.empty()) return defaultValue;
  return playerData->GetValue_String(key, defaultValue);
}
int32_t SqlMgr::GetInt(const std::string& key, int32_t defaultValue) const {
  if (!playerData || key.empty()) return defaultValue;
  return playerData->GetValue_Int(key, defaultValue);
}
int64_t SqlMgr::GetLong(const std::string& key, int64_t defaultValue) const {
  if (!playerData || key.empty()) return defaultValue;
  return playerData->GetValue_Long(key, defaultValue);
}
float SqlMgr::GetFloat(const std::string& key, float defaultValue) const {
  if (!playerData || key.empty()) return defaultValue;
  return playerData->GetValue_Float(key, defaultValue);
}
void SqlMgr::DeleteValue(const std::string& key) {
  if (playerData && !key.empty()) playerData->DeleteValue(key);
}

// --- KvData

namespace {

enum class Backend { File, Prefs, Sql };

// The backends of each save mode: the order writes go in, and the order reads try them. Any other mode keeps
// nothing.
struct SaveMode {
  std::vector<Backend> writes;
  std::vector<Backend> reads;
};
// Looks the mode up as a whole number. Mode 10 is the one whose orders differ: it writes
// preferences first but reads the file first. A mode not in the table, such as 7 or 100, gets
// empty lists, so writes do nothing and reads return the default. Both objects are static because
// a reference to them is returned.
const SaveMode& ModeOf(int type) {
  using enum Backend;
  static const std::map<int, SaveMode> kModes = {
      {1, {{File}, {File}}},
      {2, {{Prefs}, {Prefs}}},
      {3, {{File, Prefs}, {File, Prefs}}},
      {4, {{Sql}, {Sql}}},
      {5, {{File, Sql}, {File, Sql}}},
      {6, {{Sql, Prefs}, {Sql, Prefs}}},
      {8, {{File}, {File}}},
      {9, {{File}, {File}}},
      {10, {{Prefs, File}, {File, Prefs}}},
      {12, {{File, Sql}, {File, Sql}}},
      {14, {{File, Sql, Prefs}, {File, Sql, Prefs}}},
  };
  static const SaveMode kNone;
  auto found = kModes.find(type);
  return found == kModes.end() ? kNone : found->second;
}

// The folder of the file backend, made when missing; false (with the error logged) when none is set.
bool FileFolderReady() {
  if (KvDataConfig::fileSavePath.empty()) {
    Log::e("未配置存档路径");
    return false;
  }
  std::error_code ec;
  fs::create_directories(KvDataConfig::fileSavePath, ec);
  return true;
}

// The key is used directly as the file name under the save folder. A failed write is announced
// through an event as well as the log, because the caller gets no result.
void FileWrite(const std::string& key, const std::string& value) {
  if (!FileFolderReady()) return;
  std::string error;
  if (!LumoraCore::FileUtil::WriteFileByPath(KvDataConfig::fileSavePath + "/" + key, value, &error)) {
    L_SDK::EventCenter::SendEvent(EventCenterName::OnUserDataSignError);
    Log::e(error);
  }
}

std::string FileRead(const std::string& key, const std::string& defaultValue) {
  if (!FileFolderReady()) return defaultValue;
  const std::string path = KvDataConfig::fileSavePath + "/" + key;
  std::error_code ec;
  // Only a missing file gives the default; an existing one is returned as read.
  if (!fs::exists(path, ec)) return defaultValue;
  return LumoraCore::FileUtil::ReadFileByPath(path);
}

}  // namespace

void KvData::SetString(const std::string& key, const std::string& value) {
  for (Backend backend : ModeOf(KvDataConfig::saveType).writes) {
    if (backend == Backend::File) FileWrite(key, value);
    if (backend == Backend::Prefs) platform::Platform::GetPreferences().SetText(key, value);
    if (backend == Backend::Sql) SqlMgr::Instance().SetString(key, value);
  }
}

// Backends are asked in order until one gives a text different from the default. A stored text
// equal to the default therefore counts as not found: in mode 3 with default "0", a file holding
// "0" and a preference holding "5" give "5".
std::string KvData::GetString(const std::string& key, const std::string& defaultValue) {
  std::string value = defaultValue;
  for (Backend backend : ModeOf(KvDataConfig::saveType).reads) {
    if (value != defaultValue) break;
    if (backend == Backend::File) value = FileRead(key, defaultValue);
    if (backend == Backend::Prefs) value = platform::Platform::GetPreferences().GetText(key, defaultValue);
    if (backend == Backend::Sql) value = SqlMgr::Instance().GetString(key, defaultValue);
  }
  return value;
}

void KvData::SetFloat(const std::string& key, float value) { SetString(key, FormatFloat(value)); }

// The default travels as text and is parsed like a stored value. A stored text that is not a
// number gives 0, not the default.
int KvData::GetInt(const std::string& key, int defaultValue) {
  std::string text = GetString(key, std::to_string(defaultValue));
  auto point = text.find('.');
  // Cuts the fraction when there is exactly one point, so a value saved by SetFloat can be read as
  // an int: "3.7" becomes "3". "1.2.3" stays whole and ends as 0.
  if (point != std::string::npos && text.find('.', point + 1) == std::string::npos)
    text = text.substr(0, point);
  char* end = nullptr;
  // strtol sets errno on a range error but never clears it, so an old error would otherwise reject
  // a good number.
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  // The empty text needs its own check, because parsing it leaves end at the terminator just as a
  // full parse does.
  if (text.empty() || *end != '\0' || errno) return 0;
  return static_cast<int>(value);
}
// Unlike GetInt, a fraction is not cut off, so "3.7" gives 0 here.
int64_t KvData::GetLong(const std::string& key, int64_t defaultValue) {
  const std::string text = GetString(key, std::to_string(defaultValue));
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno) return 0;
  return value;
}
// The whole text must parse, otherwise the result is 0. errno is not consulted, so a number too
// large for a float comes back as infinity.
float KvData::GetFloat(const std::string& key, float defaultValue) {
  const std::string text = GetString(key, FormatFloat(defaultValue));
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0') return 0;
  return value;
}
// Only the exact text "1", as SetBool writes it, is true; "true" or "2" reads as false.
bool KvData::GetBool(const std::string& key, bool defaultValue) {
  return GetString(key, defaultValue ? "1" : "0") == "1";
}
bool KvData::HasKey(const std::string& key) {
  return SqlMgr::Instance().HasKey(key) || platform::Platform::GetPreferences().Has(key);
}
void KvData::DeleteKey(const std::string&) { Log::i("DeleteKey 暂时未实现"); }

}  // namespace chalk
