#pragma once
// The collectable items' controller. Its feature fills it in; until then it takes its place in the start-up
// order and holds the least the office and its collection pop ask of it: no collection yet.

#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"

namespace chalk {

class CollectableItemsCtrl : public BaseCtrl<CollectableItemsCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // All collections and those complete.
  void CountCollections(int& all, int& collected) const {
    all = 0;
    collected = 0;
  }
  // The ids the collection pop lists, in its order (fragments first, then complete, then incomplete).
  std::vector<std::string> PopList;
  void RefreshPopNeedList() { PopList.clear(); }
};

}  // namespace chalk
