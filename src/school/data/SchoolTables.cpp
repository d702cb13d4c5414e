// The lookups the exceptional students' and the speech lines' tables build after reading.
#include <spdlog/spdlog.h>

#include "core/configs/FeatureConfigs.h"
#include "core/utils/NodeExtensions.h"

namespace chalk {

void CharacterConfig::OnAfterDeserialize() {
  _UnlockType = NodeExtensions::ToInt(UnlockType, 0);
  // Both results are reset first, so reading the table again does not keep levels from the earlier
  // rows.
  MaxLevel = 0;
  DicLevelData.clear();
  for (size_t i = 0; i < LevelData.size(); ++i) {
    // Stores the row's position, not its address. If a level appears twice, the later row is the
    // one found.
    DicLevelData[LevelData[i].Level] = i;
    MaxLevel = std::max(MaxLevel, LevelData[i].Level);
  }
}

void CharacterConfigs::OnAfterDeserialize() {
  CharacterOrder.clear();
  CharacterDic.clear();
  for (size_t i = 0; i < characterConfigs.size(); ++i) {
    const std::string& id = characterConfigs[i].ID;
    // The test must precede the assignment below, which would make the id look known. A repeated
    // id keeps its first place in the order but points to its last row.
    if (!CharacterDic.count(id)) CharacterOrder.push_back(id);
    CharacterDic[id] = i;
  }
}

void DialoguePopConfig::OnAfterDeserialize() {
  _ConditionType = ConditionType.empty() ? 0 : NodeExtensions::ToInt(ConditionType, 0);
  Value1 = NodeExtensions::ToInt(ConditionValue1, 0);
  Value2 = NodeExtensions::ToInt(ConditionValue2, 0);
}

void DialoguePopConfigs::OnAfterDeserialize() {
  Order.clear();
  Dic.clear();
  for (size_t i = 0; i < dialoguePopConfigs.size(); ++i) {
    const std::string& id = dialoguePopConfigs[i].ID;
    // Here the first row wins, unlike in the character table: ids A, B, A give the order A, B with
    // A at row 0.
    if (Dic.count(id)) {
      spdlog::warn("Convert Warning:转换List时遇到重复数据 ,ID = {0}", id);
      continue;
    }
    Dic[id] = i;
    Order.push_back(id);
  }
}

}  // namespace chalk
