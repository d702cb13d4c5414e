/*
 * Turns the riddle tables into lookups and joins them into the data of one riddle being played.
 * The level rows are sorted, given their playable ids and collected in useList, from which both
 * dictionaries and the next-level search work. These hold pointers into datas, so they must be
 * rebuilt whenever that list changes. RiddleGameData then takes its level row by id, its trigger
 * row by that level's Lv and its saved state from the play document.
 */
#include "core/configs/RiddleConfigs.h"

#include <algorithm>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/game/GameManager.h"
#include "core/saves/LocalDataCtrl.h"

namespace chalk {

bool RiddleLevelConfigsItem::BonusIsEnable() const {
  // All or nothing: one award without a type or with a zero value disables the whole bonus, and so
  // does an empty list.
  if (Awards.empty()) return false;
  for (const AwardsItem& award : Awards) {
    if (award.BonusType.empty() || award.BonusType == "Null") return false;
    std::string value = award.GetAwardValue();
    if (value.empty() || value == "0") return false;
  }
  return true;
}

std::unique_ptr<RiddleLevelConfigs> RiddleLevelConfigs::LoadConfig(const std::string& args) {
  auto table = std::make_unique<RiddleLevelConfigs>();
  table->Init(args);
  return table;
}

void RiddleLevelConfigs::Init(const std::string& args) {
  std::string name = args.empty() ? "RiddleLevelConfigs" : args;
  auto loaded = LoadFromAB<RiddleLevelConfigs>(name);
  // On failure datas stays empty and loaded_ is left unset, which the deserialize step and the
  // caller use to tell a failed load from a good one.
  if (loaded) {
    datas = std::move(loaded->datas);
    loaded_ = true;
  }
  AfterLoaded();
}

void RiddleLevelConfigs::OnAfterDeserialize() {
  DataDic.clear();
  useList.clear();
  MaxLevelID = 0;
  if (!loaded_) {
    spdlog::error("GameData List Convert Error");
    return;
  }
  // Each row starts from the id the table gave it, so running the step again gives the same table.
  for (auto& row : datas) {
    // Zero marks an id not yet recorded. A row renumbered from 5 to 1001 returns to 5 here;
    // otherwise a second run would take 1001 as its Lv.
    if (row.tableID_ == 0) row.tableID_ = row.ID;
    row.ID = row.tableID_;
  }
  // Sorting moves the rows, so it must come before useList takes their addresses. Stability keeps
  // rows with equal ids in table order, which decides the one that wins below.
  std::stable_sort(
      datas.begin(), datas.end(),
      [](const RiddleLevelConfigsItem& a, const RiddleLevelConfigsItem& b) { return a.ID < b.ID; });
  int64_t counter = 1000;
  bool review = GameManager::Existing() ? GameManager::Existing()->isTapTapCheck : false;
  for (auto& row : datas) {
    // In this mode obsolete rows are left out and the others numbered without gaps from 1001, with
    // Lv keeping the table id. Rows 5, 7 (obsolete) and 9 become 1001 with Lv 5, a skipped row
    // with Lv 0, and 1002 with Lv 9.
    if (review) {
      if (row.isObsolete != 0) {
        row.Lv = 0;
        continue;
      }
      row.Lv = row.ID;
      row.ID = ++counter;
    } else {
      row.Lv = row.ID;
    }
    useList.push_back(&row);
  }
  BuildPlayableDictionary();
}

void RiddleLevelConfigs::BuildPlayableDictionary() {
  for (RiddleLevelConfigsItem* row : useList) {
    int32_t id = static_cast<int32_t>(row->ID);
    // The first row of a repeated id wins; later ones are logged but remain in useList.
    if (!DataDic.emplace(id, row).second) {
      spdlog::error("Convert List 2 Dic Error ,ID Repeat {}", row->ID);
      continue;
    }
    MaxLevelID = std::max(MaxLevelID, id);
  }
  // Lookups by id text see the playable rows only, so a hidden level is never found.
  _Dictionary = std::make_unique<std::unordered_map<std::string, RiddleLevelConfigsItem*>>();
  for (RiddleLevelConfigsItem* row : useList) _Dictionary->emplace(GetID(*row), row);
}

RiddleLevelConfigsItem* RiddleLevelConfigs::Get(int32_t id) const {
  auto found = DataDic.find(id);
  return found == DataDic.end() ? nullptr : found->second;
}

int32_t RiddleLevelConfigs::GetNextRiddleID(int32_t id) const {
  // Ids can have gaps, so the successor is the next playable row: with 5 and 9, 5 leads to 9. The
  // last or an unknown id gives id + 1, for which Get may return null.
  for (size_t i = 0; i + 1 < useList.size(); ++i)
    if (useList[i]->ID == id) return static_cast<int32_t>(useList[i + 1]->ID);
  return id + 1;
}

void RiddleTriggerConfigs::OnAfterDeserialize() {
  Utility_DicSerializ<RiddleTriggerConfig, int32_t>::List2Dic(
      &riddleTriggerConfigs, DataDic, [](const RiddleTriggerConfig& row) { return row.ID; });
}

void RiddleTriggerConfigs::OnBeforeSerialize() {
  std::vector<RiddleTriggerConfig> rows;
  Utility_DicSerializ<RiddleTriggerConfig, int32_t>::Dic2List(&DataDic, rows);
  riddleTriggerConfigs = std::move(rows);
  OnAfterDeserialize();
}

RiddleGameData::RiddleGameData(int32_t levelID) : ID(levelID) {
  auto& configs = LocalConfigsCtrl::Instance();
  if (configs._RiddleLevelConfigs) riddleLevelConfigsItem = configs._RiddleLevelConfigs->Get(levelID);
  if (riddleLevelConfigsItem) {
    lv = riddleLevelConfigsItem->Lv;
    _RiddleTextConfigs = &riddleLevelConfigsItem->GetPlots();
  }
  if (configs._RiddleTriggerConfigs)
    _RiddleTriggerConfig = configs._RiddleTriggerConfigs->Get(static_cast<int32_t>(lv));
  _RiddleLevelState();  // created when missing
  LevelCount = _RiddleTriggerConfig ? static_cast<int>(_RiddleTriggerConfig->events.size()) : 0;
}

RiddleLevelState* RiddleGameData::_RiddleLevelState() const {
  auto& documents = LocalDataCtrl::Instance();
  // Null until the play document exists, so callers must test the result.
  if (!documents._PlayState) return nullptr;
  return &documents._PlayState->PlayRiddleStates.Get(ID);
}

bool RiddleGameData::IsWholeData() const {
  // The trigger row is not required; without it LevelCount is simply 0.
  return riddleLevelConfigsItem && _RiddleTextConfigs && !_RiddleTextConfigs->empty() && _RiddleLevelState();
}

RiddleTextConfig RiddleGameData::GetTextSafe(int index) const {
  // An index outside the list, or a level without texts, yields an empty text and a log entry.
  if (!_RiddleTextConfigs || index < 0 || static_cast<size_t>(index) >= _RiddleTextConfigs->size()) {
    spdlog::error("ID = {0} 关卡异常 ,index = {1},请检查", ID, index);
    return {};
  }
  return (*_RiddleTextConfigs)[static_cast<size_t>(index)];
}

}  // namespace chalk
