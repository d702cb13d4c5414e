#pragma once
// The classroom items: their values and costs at a level from the item table's formulas, their saved levels
// and the level-ups paid in learn points.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/configs/GameConfig.h"
#include "core/numbers/RPN.h"

namespace chalk {

struct HangupItemState;

class ClassroomAbilityCtrl : public BaseCtrl<ClassroomAbilityCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override {}

  // The professional title's cap of item levels as text (empty or not a number: no cap); the titles set it.
  static inline std::function<std::string()> itemLevelCap;

  RPN rpn;
  std::map<int, LocalItemBonusData> catchValue;
  LocalItemBonusData* dataCache = nullptr;

  const LocalItemBonusData& GetItemBonusValue(int itemID);
  std::string GetItemLvUpConsume(int itemID);
  float GetLvUpConsumeReduceMul();
  HangupItemState& GetItemState(int id);
  int ItemUnlockNeed(int itemID);
  void LevelUp(int itemID, int lvUp, bool forceUp);
  bool PayForLevelUp(int _ItemID);
  bool CanLevelUpToLimit(int itemID, int& canLevelUp);
  // The item stands at or above the title's cap, so a paid level-up is refused (no cap: never).
  bool IsAtLevelCap(int itemID);
  std::vector<int> GetAbilityConfigs() const;
  int CurrentLevel(int itemID);

  // A formula with "{0}" filled, evaluated; nothing when it does not parse.
  std::optional<std::string> Evaluate(const std::string& formula, const std::string& level);

 private:
  const HangupItemConfig* Row(int itemID) const;
};

}  // namespace chalk
