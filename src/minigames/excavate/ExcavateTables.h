#pragma once
// The excavation's item table: every treasure that can lie under the blocks, with its size in cells, the
// prepare points it pays and, for collectable items, the fragments that complete it and its recall story.

#include <cstdint>
#include <string>
#include <vector>

#include "core/configs/ConfigFramework.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(ExcavateItemType, Null = 0, Collection, Ink, CharacterFragment, Drink);

class ExcavateItemsConfig {
 public:
  std::string ID;
  std::string ItemType;  // number of an ExcavateItemType member
  std::string ItemName;  // shown unchanged
  std::string ResName;
  std::string PopIconResName;
  std::string Introduce;
  int32_t BlockX = 1, BlockY = 1;
  int32_t FragmentNeed = 0;  // 0 or less: not collectable
  std::string BonusValue;    // prepare points when found
  std::string RecallID;
  FIELDS(ID, ItemType, ItemName, ResName, PopIconResName, Introduce, BlockX, BlockY, FragmentNeed, BonusValue,
         RecallID)

  int _ItemType() const;
  bool IsCollectAble() const { return FragmentNeed > 0; }
};
using ExcavateItemsConig = ExcavateItemsConfig;

class ExcavateItemsConigs {
 public:
  std::vector<ExcavateItemsConfig> excavateItemsConigs;
  FIELDS(excavateItemsConigs)
  OrderedDic<std::string, ExcavateItemsConfig> ExcavateItemsDic;
  void OnAfterDeserialize();
  const std::vector<ExcavateItemsConfig>& GetList() const { return excavateItemsConigs; }
};

}  // namespace chalk
