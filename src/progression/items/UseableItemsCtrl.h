#pragma once
// Useable items (drinks): a stock per item, filled by excavation finds; a drink shortens the preparation of
// the teacher whose preparation has the longest time left.

#include <string>

#include "core/base/BaseCtrl.h"
#include "progression/items/ItemTables.h"

namespace chalk {

class ItemsState;
struct UseableItemsData;
template <class T>
class ItemDic;

namespace ItemSystem {

class UseableItemsCtrl : public BaseCtrl<UseableItemsCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}

  static const UseableItemsConfigs* _Config();
  static ItemsState& _State();
  static ItemDic<UseableItemsData>& _UseableItemDatas();

  const UseableItemsConfig* FindConfig(const std::string& itemID) const;
  // Creates the record (stock 0) when missing.
  UseableItemsData& FindData(const std::string& itemID);
  void AddItem(const std::string& itemID, int count);
  // Whether the stock covers `useCount`; takes it when `changeData`.
  bool ReleaseItem(const std::string& itemID, int useCount, bool changeData);
  ItemUseResult TryUseItem(const std::string& itemID, bool simulateUse);
  bool UseItem(const std::string& itemID, bool simulateUse);
  bool UseDrink(const UseableItemsConfig& drinkConfig, bool simulateUse);
  int GetDrinkItemRelaseTime(const std::string& itemID) const;
  // The drink pop-up's texts: the row's name and use format (empty without a row).
  std::string ItemName(const std::string& itemID) const;
  std::string UseIntroduce(const std::string& itemID) const;
};

}  // namespace ItemSystem
using ItemSystem::UseableItemsCtrl;

}  // namespace chalk
