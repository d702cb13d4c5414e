#pragma once
// Collectable items: the fragments found in the excavation add up until an item is complete; a complete
// collection item plays a recall story, a complete character fragment lets the player unlock student 1017.
// The items are the rows of the excavation table with a fragment need above 0.

#include <string>
#include <utility>
#include <vector>

#include "core/base/BaseCtrl.h"

namespace chalk {

class ExcavateItemsConfig;
class ExcavateItemsConigs;
class ItemsState;
struct CollectableItemsData;

namespace ItemSystem {

class CollectableItemsCtrl : public BaseCtrl<CollectableItemsCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override { RefreshPopNeedList(); }

  // The rows the collection list shows: character fragments, then complete and then incomplete collections.
  std::vector<const ExcavateItemsConfig*> _PopList;

  static const ExcavateItemsConigs* _Config();
  static ItemsState& _State();

  const ExcavateItemsConfig* FindConfig(const std::string& itemID) const;
  // Creates the record (0 fragments) when missing.
  CollectableItemsData& FindData(const std::string& itemID);
  // A found drink also adds one to the stock. Nothing is saved here.
  void AddExcavateItemFrag(const std::string& itemID, int appendCount);
  int GetExcavatGeteItemBonus(const std::string& itemID) const;
  // (current, need): need 0 without a row; current held within 0 and need.
  std::pair<int, int> GetFragCollectInfo(const std::string& itemID);
  // Throws "Null Config Error " for an id without a row.
  bool IsCollectAble(const std::string& itemID) const;
  bool IsFullCollection(const std::string& itemID);
  // True exactly once for a complete collectable item; marks it announced (saved with the next save).
  bool NeedPopRecallNotice(const std::string& itemID);
  void RefreshPopNeedList();
  // The ids of _PopList, in its order.
  std::vector<std::string> PopList;
  // All collection items and those complete (the office's progress).
  void CountCollections(int& all, int& collected);
};

}  // namespace ItemSystem
using ItemSystem::CollectableItemsCtrl;

}  // namespace chalk
