#pragma once
// The useable items' table (drinks) and the answers an item use gives. A drink also has a row of the
// excavation table under the same id: that row gives its icon and the chance to find it, this one its effect.

#include <cstdint>
#include <string>
#include <vector>

#include "core/configs/ConfigFramework.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(ItemFuncType, Drink = 0);
CHALK_ENUM(ItemUseResult, Null = 0, NullData, LackForUse, ReleaseFail, Suc, Fail);

class UseableItemsConfig {
 public:
  std::string ID;
  std::string ItemName;      // text id
  std::string ResName;       // sprite
  std::string ItemFuncType;  // number of an ItemFuncType member
  std::string UseIntroduce;  // format text of the use pop-up; {0} is the teacher's name
  std::string BonusValue;    // seconds of preparation one drink removes
  FIELDS(ID, ItemName, ResName, ItemFuncType, UseIntroduce, BonusValue)
  int32_t _ItemFuncType = 0;  // set after reading
  void OnAfterDeserialize();
};

class UseableItemsConfigs {
 public:
  std::vector<UseableItemsConfig> useableItemsConfigs;
  FIELDS(useableItemsConfigs)
  OrderedDic<std::string, UseableItemsConfig> _Dic;
  void OnAfterDeserialize();
  const UseableItemsConfig* Find(const std::string& id) const { return _Dic.Find(id); }
};

}  // namespace chalk
