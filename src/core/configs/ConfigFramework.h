#pragma once
// The building blocks that config tables and saved states share to turn a stored list into a lookup: the row
// base with its integer id, the list-to-dictionary conversion (the first row of a repeated key wins, logged),
// tables whose rows carry their own key, saved state lists that create a state when its id is first asked
// for, and tables that load themselves. Dictionaries are never stored; they are rebuilt after reading.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Fields.h"

namespace chalk {

// Base of config rows and saved states that carry a 32-bit id.
struct GameDataBase {
  int32_t ID = 0;
  FIELDS(ID)
};

// A dictionary that keeps the order in which keys were added (the order stored lists are written back in).
template <class K, class V>
class OrderedDic {
 public:
  bool Contains(const K& key) const { return index_.count(key) > 0; }
  V* Find(const K& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second;
  }
  // False (nothing changed) when the key is there already.
  bool Add(const K& key, V* value) {
    if (!index_.emplace(key, value).second) return false;
    order_.push_back(value);
    return true;
  }
  void Clear() {
    index_.clear();
    order_.clear();
  }
  size_t Count() const { return order_.size(); }
  const std::vector<V*>& Values() const { return order_; }

 private:
  std::unordered_map<K, V*> index_;
  std::vector<V*> order_;
};

namespace detail {
template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_convertible_v<K, std::string>)
    return std::string(key);
  else
    return fmt::format("{}", key);
}
}  // namespace detail

template <class TValue, class TKey>
class Utility_DicSerializ {
 public:
  using GetIDHandler = TKey (*)(const TValue&);

  // Points into `list`, which must not grow while the dictionary is used.
  template <class GetID>
  static void List2Dic(std::vector<TValue>* list, OrderedDic<TKey, TValue>& dic, GetID getID) {
    dic.Clear();
    if (!list) {
      spdlog::error("Convert Fail:转换List时遇到null数据");
      return;
    }
    for (TValue& row : *list) {
      TKey key = getID(row);
      // A text key that the row leaves out is the table's "null" id.
      if constexpr (std::is_same_v<TKey, std::string>) {
        if (key.empty()) {
          spdlog::error("Convert Error:转换List时填写了nullID ,ID = {0}", key);
          continue;
        }
      }
      if (dic.Contains(key)) {
        spdlog::error("Convert Warning:转换List时遇到重复数据 ,ID = {0}", detail::KeyText(key));
        continue;
      }
      dic.Add(key, &row);
    }
  }

  // An absent dictionary is logged and gives the empty list.
  static void Dic2List(const OrderedDic<TKey, TValue>* dic, std::vector<TValue>& list) {
    list.clear();
    if (!dic) {
      spdlog::error("Convert Fail:转换Dic时遇到null数据");
      return;
    }
    for (const TValue* value : dic->Values()) list.push_back(*value);
  }
};

// A table whose rows carry their own key; `_Dic` is built after reading from the derived class's list.
template <class TRow, class TKey>
class SimpleConfigs {
 public:
  virtual ~SimpleConfigs() = default;
  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize() {
    Utility_DicSerializ<TRow, TKey>::List2Dic(_ListPtr(), _Dic,
                                              [this](const TRow& row) { return GetID(row); });
  }
  virtual std::vector<TRow>* _ListPtr() = 0;
  virtual TKey GetID(const TRow& row) const = 0;
  const TRow* Find(const TKey& id) const { return _Dic.Find(id); }
  OrderedDic<TKey, TRow> _Dic;
};

// A stored list of states with integer ids ({"_List": [...]}): the dictionary owns the states (their
// addresses stay put as it grows) and the list is written from it before saving.
template <class T>
class SerializationList {
 public:
  SerializationList() = default;
  SerializationList(const SerializationList& other) { CopyFrom(other); }
  SerializationList& operator=(const SerializationList& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  std::vector<T> _List;
  FIELDS(_List)

  void OnBeforeSerialize() {
    _List.clear();
    for (const auto& state : owned_) _List.push_back(*state);
  }
  void OnAfterDeserialize() {
    owned_.clear();
    DataDic.Clear();
    for (T& state : _List) {
      if (DataDic.Contains(state.ID)) {
        spdlog::error("Convert Warning:转换List时遇到重复数据 ,ID = {0}", state.ID);
        continue;
      }
      owned_.push_back(std::make_unique<T>(state));
      DataDic.Add(state.ID, owned_.back().get());
    }
  }
  // The state of that id; a missing one is created with its defaults and stored.
  T& Get(int32_t id) {
    if (T* found = DataDic.Find(id)) return *found;
    owned_.push_back(std::make_unique<T>());
    owned_.back()->ID = id;
    DataDic.Add(id, owned_.back().get());
    return *owned_.back();
  }
  OrderedDic<int32_t, T> DataDic;

 private:
  void CopyFrom(const SerializationList& other) {
    _List = other._List;
    owned_.clear();
    DataDic.Clear();
    for (const T* state : other.DataDic.Values()) {
      owned_.push_back(std::make_unique<T>(*state));
      DataDic.Add(state->ID, owned_.back().get());
    }
  }
  std::vector<std::unique_ptr<T>> owned_;
};

// A table that loads itself (the riddle levels).
template <class TKey, class TRow>
class BaseCfgs {
 public:
  virtual ~BaseCfgs() = default;
  virtual void Init(const std::string& args) = 0;
  virtual void OnLoadFailAndNew();
  virtual void AfterLoaded() {
    DoAfterConfigLoaded();
    GenericDicFromDeserializedList();
  }
  virtual void AfterAllLoaded() {}
  virtual std::string GetDeviceID() { return ""; }
  virtual std::string GetUnionID() { return ""; }
  virtual std::string GetTkID() { return ""; }
  virtual std::vector<TRow>* _DeserializedList() = 0;
  virtual TKey GetID(const TRow& row) const = 0;
  virtual void DoAfterConfigLoaded() {}
  virtual void DispatchItem(TRow& /*row*/) {}
  virtual void GenericDicEnd() {}
  // The class name for log lines.
  virtual const char* TableName() const = 0;
  virtual const char* RowName() const = 0;

  std::vector<TRow>* DesList() { return _DeserializedList(); }
  void GenericDicFromDeserializedList() {
    std::vector<TRow>* rows = _DeserializedList();
    if (!rows) {
      spdlog::warn("读取到了空的表,type={}", RowName());
      return;
    }
    _Dictionary = std::make_unique<std::unordered_map<TKey, TRow*>>();
    for (TRow& row : *rows) {
      _Dictionary->emplace(GetID(row), &row);  // the first row of a key wins
      DispatchItem(row);
    }
    GenericDicEnd();
  }
  TRow* FindConfig(const TKey& key) const;
  std::vector<TRow> GetListCopy() {
    std::vector<TRow>* rows = _DeserializedList();
    return rows ? *rows : std::vector<TRow>{};
  }
  // The text asset of the bundle "gamedatas", read into a new table; null (logged) when it is missing or
  // does not parse.
  template <class T>
  static std::unique_ptr<T> LoadFromAB(const std::string& fileName);

 protected:
  std::unique_ptr<std::unordered_map<TKey, TRow*>> _Dictionary;
};

// The text of a table asset in the bundle "gamedatas"; nothing when the bundle or the entry is missing.
std::optional<std::string> ReadGameDataText(const std::string& name);
// JSON text into a table record; false with the reason when it is not an object or a value has a wrong type.
bool ReadTableJson(const std::string& text, const FieldedRef& record, std::string* error);
void LogSdkError(const std::string& text);

template <class TKey, class TRow>
void BaseCfgs<TKey, TRow>::OnLoadFailAndNew() {
  spdlog::error("{} LoadFail", RowName());
}

template <class TKey, class TRow>
TRow* BaseCfgs<TKey, TRow>::FindConfig(const TKey& key) const {
  if (!_Dictionary) {
    LogSdkError(std::string(TableName()) + " 配置的字典尚未初始化，无法查找");
    return nullptr;
  }
  auto found = _Dictionary->find(key);
  return found == _Dictionary->end() ? nullptr : found->second;
}

template <class TKey, class TRow>
template <class T>
std::unique_ptr<T> BaseCfgs<TKey, TRow>::LoadFromAB(const std::string& fileName) {
  auto text = ReadGameDataText(fileName);
  if (!text) {
    spdlog::error("==配置表[{}]读取失败", fileName);
    return nullptr;
  }
  // The stored form is read on its own, so the table's after-load step runs once, from AfterLoaded.
  typename T::File file;
  std::string why;
  if (!ReadTableJson(*text, FieldedRef(file), &why)) {
    spdlog::error("==配置表[{}]解析失败", fileName);
    return nullptr;
  }
  auto table = std::make_unique<T>();
  table->TakeFile(std::move(file));
  return table;
}

}  // namespace chalk
