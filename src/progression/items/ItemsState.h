#pragma once
// The saved items: fragments found of each collectable item, and the stock of each useable item. Stored as
// two lists; the game works on the dictionaries, which own the records (their addresses stay put).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk {

struct BaseItemData {
  std::string ID;
};

struct CollectableItemsData : BaseItemData {
  int32_t FragmentNumber = 0;  // may exceed the need
  bool HasNoticeRecall = false;
  FIELDS(ID, FragmentNumber, HasNoticeRecall)
};

struct UseableItemsData : BaseItemData {
  int32_t Count = 0;
  FIELDS(ID, Count)
};

// Records keyed by id in insertion order; a record's address never changes.
template <class T>
class ItemDic {
 public:
  T* Find(const std::string& id) const {
    for (const auto& record : records_)
      if (record->ID == id) return record.get();
    return nullptr;
  }
  T& Add(const T& record) {
    records_.push_back(std::make_unique<T>(record));
    return *records_.back();
  }
  const std::vector<std::unique_ptr<T>>& Values() const { return records_; }
  size_t Count() const { return records_.size(); }
  void Clear() { records_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> records_;
};

class ItemsState {
 public:
  std::vector<UseableItemsData> _UseableItems;
  std::vector<CollectableItemsData> _CollectableItems;
  FIELDS(_UseableItems, _CollectableItems)

  ItemDic<UseableItemsData> _UseableItemsDic;
  ItemDic<CollectableItemsData> _CollectableItemsDic;

  ItemsState() = default;
  ItemsState(const ItemsState& other) { *this = other; }
  ItemsState& operator=(const ItemsState& other);

  void OnReset() {}
  void OnBeforeSerialize();
  // An entry without id or with an id seen before is logged; the first one wins.
  void OnAfterDeserialize();
};

}  // namespace chalk
