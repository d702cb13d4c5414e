/*
 * Works out the classroom items' bonuses and costs from table formulas and raises their saved
 * levels. The level text in the play state drives everything: bonuses are cached against it, while
 * costs are evaluated afresh on each request. A paid level-up repeats cap check, payment and level
 * write for each level; a forced one adds the levels directly. If anything was gained, one
 * OnItemLvUp event goes out and the play state is saved.
 */
#include "school/classroom/ClassroomAbilityCtrl.h"

#include <algorithm>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/numbers/BigDecimal.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/NumberText.h"
#include "core/utils/TextFormat.h"
#include "school/common/School.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

namespace {
// A plain decimal number: optional "-", digits, optionally "." and digits.
bool IsNumberText(const std::string& text) {
  if (text.empty()) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point && digits) {
      point = true;
      // Digits are required again after the point, so "2.5" passes while "2.", ".5" and "1e9"
      // fail.
      digits = false;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

// Can be null, for example before the configs are loaded, so callers check before using the row.
const HangupItemConfig* ClassroomAbilityCtrl::Row(int itemID) const {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs && configs->_HangupItemConfigs ? configs->_HangupItemConfigs->Get(itemID) : nullptr;
}

// A text that does not parse, an empty result and a thrown error all end as nullopt. Callers
// choose the fallback: a bonus keeps its previous value, a cost becomes empty text.
std::optional<std::string> ClassroomAbilityCtrl::Evaluate(const std::string& formula,
                                                          const std::string& level) {
  std::string text = FormatIndexed(formula, {level});
  if (!rpn.Parse(text)) return std::nullopt;
  try {
    auto result = rpn.Evaluate();
    if (!result) return std::nullopt;
    return result->Text();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Hands out a reference into the play state, so LevelUp's write to lv changes the data that is
// later saved.
HangupItemState& ClassroomAbilityCtrl::GetItemState(int id) {
  return school::Play().HangupItemStates.Get(id);
}

int ClassroomAbilityCtrl::CurrentLevel(int itemID) {
  // Levels are saved as text; 1 is the fallback for text that is not a number.
  return NodeExtensions::ToInt(GetItemState(itemID).lv, 1);
}

// Formulas run again when the level text differs from the cached one. The returned reference stays
// valid as other items are added, since std::map does not move its entries, but its values change
// after a level-up.
const LocalItemBonusData& ClassroomAbilityCtrl::GetItemBonusValue(int itemID) {
  LocalItemBonusData& data = catchValue[itemID];
  dataCache = &data;
  const std::string& level = GetItemState(itemID).lv;
  if (data.lastLv == level) return data;
  data.lastLv = level;
  const HangupItemConfig* row = Row(itemID);
  if (!row) throw std::runtime_error(FormatWith("Cant find item config ID = {0}", std::to_string(itemID)));
  if (auto value = Evaluate(row->BonusValue, level)) data.lastValue = *value;
  if (auto value = Evaluate(row->BonusValue2, level)) data.lastValue2 = *value;
  return data;
}

float ClassroomAbilityCtrl::GetLvUpConsumeReduceMul() {
  // The bonus counts in percent: 25 gives 0.75, and 100 or more gives 0, a free level. A negative
  // bonus is held at 1, so it cannot raise the price.
  return std::clamp(1 - school::Bonus(1011, 1) * 0.01f, 0.0f, 1.0f);
}

std::string ClassroomAbilityCtrl::GetItemLvUpConsume(int itemID) {
  const HangupItemConfig* row = Row(itemID);
  if (!row) return {};
  std::string cost = Evaluate(row->LvUpConsume, GetItemState(itemID).lv).value_or("");
  float m = GetLvUpConsumeReduceMul();
  // An empty cost is left empty so that PayForLevelUp can refuse it. With a multiplier of 0.75, a
  // cost of 200 becomes 150; at 1 the formula's text is returned untouched.
  if (m < 1 && !cost.empty()) cost = BigDecimal::Mul(cost, school::FloatText(m));
  return cost;
}

int ClassroomAbilityCtrl::ItemUnlockNeed(int itemID) {
  const HangupItemConfig* row = Row(itemID);
  if (!row || row->UnlockNeed.empty()) return 0;
  // The size is cast to int before subtracting, so a surplus goes negative instead of wrapping. A
  // need of 5 with 3 students leaves 2; with 8 it is held at 0, which means unlocked, as does a
  // blank need.
  int need =
      NodeExtensions::ToInt(row->UnlockNeed, 0) - static_cast<int>(school::Player().studentTotal.size());
  return std::max(need, 0);
}

bool ClassroomAbilityCtrl::PayForLevelUp(int _ItemID) {
  std::string cost = GetItemLvUpConsume(_ItemID);
  // A cost that is not a number would leave the balance alone and pass as paid: refuse it.
  if (!IsNumberText(cost) || cost[0] == '-') {
    spdlog::error("the level cost of classroom item {} is not a number: \"{}\"", _ItemID, cost);
    return false;
  }
  if (!PlayerDataCtrl::Instance().AppendLearnPoint("-" + cost, false)) {
    school::ToastCenter(school::Lang("Msg_HangUpGame_Classroom_ItemLvUpFail_NeedResource"));
    return false;
  }
  return true;
}

void ClassroomAbilityCtrl::LevelUp(int itemID, int lvUp, bool forceUp) {
  HangupItemState& state = GetItemState(itemID);
  int level = NodeExtensions::ToInt(state.lv, 1);
  bool gained = false;
  // Forced levels skip both the cap and the payment: level 10 plus 5 becomes 15 even under a cap
  // of 12.
  if (forceUp) {
    state.lv = std::to_string(level + lvUp);
    gained = lvUp != 0;
  } else {
    int n = std::max(lvUp, 1);
    int cap = 0;
    bool hasCap = itemLevelCap && ReadInt(itemLevelCap(), cap);
    for (int i = 0; i < n; ++i) {
      // Tested before each level, so a batch stops at the cap. From level 8 with cap 10 and 5
      // asked, two levels are bought and the third pass opens the office window.
      if (hasCap && level >= cap) {
        PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_GotoTeacherOffice, {});
        break;
      }
      if (!PayForLevelUp(itemID)) break;
      ++level;
      // Must be written before the next pass, because the next price is evaluated from this text.
      // If the points run out later in the batch, the levels already bought stay.
      state.lv = std::to_string(level);
      gained = true;
    }
  }
  // A refused or zero gain sends no event and saves nothing. A batch sends a single event carrying
  // the final level.
  if (!gained) return;
  EventCentre::Broadcast(GameEventType::OnItemLvUp, OnItemLvUpArgs(std::to_string(itemID), state.lv));
  LocalDataCtrl::Instance().SavePlayState();
}

bool ClassroomAbilityCtrl::IsAtLevelCap(int itemID) {
  int cap = 0;
  return itemLevelCap && ReadInt(itemLevelCap(), cap) && CurrentLevel(itemID) >= cap;
}

bool ClassroomAbilityCtrl::CanLevelUpToLimit(int itemID, int& canLevelUp) {
  int cap = itemLevelCap ? NodeExtensions::ToInt(itemLevelCap(), 0) : 0;
  canLevelUp = std::max(cap - CurrentLevel(itemID), 0);
  return true;
}

// Lists the ids in table order, or gives an empty list while the configs are not loaded.
std::vector<int> ClassroomAbilityCtrl::GetAbilityConfigs() const {
  std::vector<int> ids;
  auto* configs = LocalConfigsCtrl::Existing();
  if (!configs || !configs->_HangupItemConfigs) return ids;
  for (const HangupItemConfig& row : configs->_HangupItemConfigs->hangupItemConfigs) ids.push_back(row.ID);
  return ids;
}

}  // namespace chalk
