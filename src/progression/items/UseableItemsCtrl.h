#pragma once
// The usable items' controller. Its feature fills it in; until then it takes its place in the start-up order
// and holds the least the office's drink pop-up asks of it: no drink is held, so none can be used.

#include <string>

#include "core/base/BaseCtrl.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(ItemUseResult, Null = 0, NullData, LackForUse, ReleaseFail, Suc, Fail);

class UseableItemsCtrl : public BaseCtrl<UseableItemsCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}
  // Uses one item, or only simulates it; nothing is held yet.
  ItemUseResult TryUseItem(const std::string& /*itemID*/, bool /*simulateUse*/) {
    return ItemUseResult::NullData;
  }
};

}  // namespace chalk
