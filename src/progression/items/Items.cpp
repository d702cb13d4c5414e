/*
 * Builds the id lookups of the two item tables, turns the saved item lists into working
 * dictionaries and back, and runs the two item controllers. A find enters through
 * AddExcavateItemFrag, which counts fragments and, for a drink, also fills the useable stock;
 * TryUseItem later spends that stock on a teacher's preparation. Both controllers read and write
 * the one ItemsState inside the play state, so _PlayState must exist before a record is asked for.
 * A missing config table or row gives a null row, which callers must expect.
 */
#include <spdlog/spdlog.h>

#include <stdexcept>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "minigames/excavate/ExcavateTables.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/items/ItemsState.h"
#include "progression/items/UseableItemsCtrl.h"
#include "school/teachers/TeacherCharacterCtrl.h"

namespace chalk {

// ---- tables ----

void UseableItemsConfig::OnAfterDeserialize() { _ItemFuncType = NodeExtensions::ToInt(ItemFuncType, 0); }

void UseableItemsConfigs::OnAfterDeserialize() {
  Utility_DicSerializ<UseableItemsConfig, std::string>::List2Dic(
      &useableItemsConfigs, _Dic, [](const UseableItemsConfig& row) { return row.ID; });
}

// Parsed from the text at each call, unlike the useable row, which keeps its parsed kind from
// OnAfterDeserialize.
int ExcavateItemsConfig::_ItemType() const { return NodeExtensions::ToInt(ItemType, 0); }

// CollectableItemsCtrl::FindConfig looks rows up in this dictionary, while the methods that walk
// the whole table go through GetList.
void ExcavateItemsConigs::OnAfterDeserialize() {
  Utility_DicSerializ<ExcavateItemsConfig, std::string>::List2Dic(
      &excavateItemsConigs, ExcavateItemsDic, [](const ExcavateItemsConfig& row) { return row.ID; });
}

// ---- saved state ----

namespace {
// Clearing first destroys the old records, so a reference got from FindData does not survive a
// load or an assignment of the state.
template <class T>
void ListToDic(const std::vector<T>& list, ItemDic<T>& dic) {
  dic.Clear();
  for (const T& read : list) {
    if (read.ID.empty()) {
      spdlog::error("Convert Warning:转换List时遇到空ID");
      continue;
    }
    if (dic.Find(read.ID)) {
      spdlog::error("Convert Warning:转换List时遇到重复数据 ,ID = {}", read.ID);
      continue;
    }
    dic.Add(read);
  }
}
template <class T>
void DicToList(const ItemDic<T>& dic, std::vector<T>& list) {
  list.clear();
  for (const auto& record : dic.Values()) list.push_back(*record);
}
}  // namespace

// The dictionaries own their records through unique_ptr and cannot be copied directly. The copy
// therefore goes through the lists: the source writes its records into its lists, the lists are
// copied, and new records are built from them. The copy constructor takes the same path.
ItemsState& ItemsState::operator=(const ItemsState& other) {
  if (this == &other) return *this;
  // The flush changes the source's lists, hence the cast; its dictionaries stay as they are.
  // Without it the copy would miss changes made since the last serialisation.
  ItemsState& source = const_cast<ItemsState&>(other);
  source.OnBeforeSerialize();
  _UseableItems = other._UseableItems;
  _CollectableItems = other._CollectableItems;
  OnAfterDeserialize();
  return *this;
}

void ItemsState::OnBeforeSerialize() {
  DicToList(_UseableItemsDic, _UseableItems);
  DicToList(_CollectableItemsDic, _CollectableItems);
}

void ItemsState::OnAfterDeserialize() {
  ListToDic(_UseableItems, _UseableItemsDic);
  ListToDic(_CollectableItems, _CollectableItemsDic);
}

namespace ItemSystem {

// ---- collectable items ----

const ExcavateItemsConigs* CollectableItemsCtrl::_Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_ExcavateItemsConigs.get() : nullptr;
}

ItemsState& CollectableItemsCtrl::_State() { return LocalDataCtrl::Instance()._PlayState->ItemsState; }

const ExcavateItemsConfig* CollectableItemsCtrl::FindConfig(const std::string& itemID) const {
  const ExcavateItemsConigs* table = _Config();
  return table ? table->ExcavateItemsDic.Find(itemID) : nullptr;
}

// Creates an empty record for an unknown id, so a mere question through this method adds an entry
// to the save. Use the dictionary's Find where that is unwanted, as GetFragCollectInfo does.
CollectableItemsData& CollectableItemsCtrl::FindData(const std::string& itemID) {
  auto& dic = _State()._CollectableItemsDic;
  if (CollectableItemsData* found = dic.Find(itemID)) return *found;
  CollectableItemsData made;
  made.ID = itemID;
  return dic.Add(made);
}

void CollectableItemsCtrl::AddExcavateItemFrag(const std::string& itemID, int appendCount) {
  CollectableItemsData& record = FindData(itemID);
  // A negative stored count is treated as 0 before adding: stored -3 plus 2 gives 2. The 64-bit
  // sum and the clamp make a huge total stop at the int32 limit instead of wrapping.
  int64_t sum = int64_t{std::max(record.FragmentNumber, 0)} + appendCount;
  record.FragmentNumber = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  // An id without a row keeps its new count but raises no event and fills no stock.
  const ExcavateItemsConfig* row = FindConfig(itemID);
  if (!row) return;
  // The stock grows by one per call, whatever appendCount is.
  if (row->_ItemType() == static_cast<int>(ExcavateItemType::Drink))
    UseableItemsCtrl::Instance().AddItem(itemID, 1);
  // Raised on each add that ends at or above the need, not just on the one that reaches it: with a
  // need of 5, going from 5 to 6 raises it again.
  if (row->FragmentNeed > 0 && record.FragmentNumber >= row->FragmentNeed)
    EventCentre::Broadcast(GameEventType::OnItemFragFullCollected, OnItemFragFullCollectedArgs(itemID));
  EventCentre::Broadcast(GameEventType::OnAddItemFrag, OnAddItemFragArgs(itemID));
}

int CollectableItemsCtrl::GetExcavatGeteItemBonus(const std::string& itemID) const {
  const ExcavateItemsConfig* row = FindConfig(itemID);
  return row ? NodeExtensions::ToInt(row->BonusValue, 0) : 0;
}

// Returns {current, need} for display, with the surplus cut off: need 5 and 7 stored give {5, 5},
// no record gives {0, 5}, no row gives {0, 0}. The need is raised to at least 0 first because
// std::clamp requires its lower bound not to exceed the upper one.
std::pair<int, int> CollectableItemsCtrl::GetFragCollectInfo(const std::string& itemID) {
  const ExcavateItemsConfig* row = FindConfig(itemID);
  int need = row ? std::max(row->FragmentNeed, 0) : 0;
  const CollectableItemsData* record = _State()._CollectableItemsDic.Find(itemID);
  int current = record ? std::clamp(record->FragmentNumber, 0, need) : 0;
  return {current, need};
}

// Throws for an unknown id, so check FindConfig first, as NeedPopRecallNotice does.
bool CollectableItemsCtrl::IsCollectAble(const std::string& itemID) const {
  const ExcavateItemsConfig* row = FindConfig(itemID);
  if (!row) throw std::runtime_error("Null Config Error ");
  return row->FragmentNeed > 0;
}

// An unknown id or a row that needs no fragments yields {0, 0} and so counts as full. Callers that
// care must ask IsCollectAble too.
bool CollectableItemsCtrl::IsFullCollection(const std::string& itemID) {
  auto [current, need] = GetFragCollectInfo(itemID);
  return current >= need;
}

// Answers true once per record: the flag is set before returning, so asking again gives false.
// Call it only when the notice will really be shown.
bool CollectableItemsCtrl::NeedPopRecallNotice(const std::string& itemID) {
  if (!FindConfig(itemID) || !IsCollectAble(itemID) || !IsFullCollection(itemID)) return false;
  CollectableItemsData& record = FindData(itemID);
  if (record.HasNoticeRecall) return false;
  record.HasNoticeRecall = true;
  return true;
}

// Orders the list as character fragments, then complete collections, then incomplete ones, each
// group in table order. _PopList points into the config table's rows, and PopList holds the same
// rows' ids in the same order.
void CollectableItemsCtrl::RefreshPopNeedList() {
  _PopList.clear();
  PopList.clear();
  const ExcavateItemsConigs* table = _Config();
  if (!table || !LocalDataCtrl::Instance()._PlayState) return;
  const auto& rows = table->GetList();
  for (const ExcavateItemsConfig& row : rows)
    if (row._ItemType() == static_cast<int>(ExcavateItemType::CharacterFragment)) _PopList.push_back(&row);
  std::vector<const ExcavateItemsConfig*> incomplete;
  for (const ExcavateItemsConfig& row : rows) {
    if (row._ItemType() != static_cast<int>(ExcavateItemType::Collection)) continue;
    // FindData leaves a zero record for each collection not found yet. The raw count is compared,
    // so a surplus still counts as complete.
    if (FindData(row.ID).FragmentNumber >= row.FragmentNeed)
      _PopList.push_back(&row);
    else
      incomplete.push_back(&row);
  }
  _PopList.insert(_PopList.end(), incomplete.begin(), incomplete.end());
  PopList.clear();
  for (const ExcavateItemsConfig* row : _PopList) PopList.push_back(row->ID);
}

void CollectableItemsCtrl::CountCollections(int& all, int& collected) {
  all = collected = 0;
  const ExcavateItemsConigs* table = _Config();
  if (!table || !LocalDataCtrl::Instance()._PlayState) return;
  for (const ExcavateItemsConfig& row : table->GetList()) {
    if (row._ItemType() != static_cast<int>(ExcavateItemType::Collection)) continue;
    ++all;
    if (IsFullCollection(row.ID)) ++collected;
  }
}

// ---- useable items ----

const UseableItemsConfigs* UseableItemsCtrl::_Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_UseableItemsConfigs.get() : nullptr;
}

ItemsState& UseableItemsCtrl::_State() { return LocalDataCtrl::Instance()._PlayState->ItemsState; }

ItemDic<UseableItemsData>& UseableItemsCtrl::_UseableItemDatas() { return _State()._UseableItemsDic; }

const UseableItemsConfig* UseableItemsCtrl::FindConfig(const std::string& itemID) const {
  const UseableItemsConfigs* table = _Config();
  return table ? table->Find(itemID) : nullptr;
}

UseableItemsData& UseableItemsCtrl::FindData(const std::string& itemID) {
  auto& dic = _UseableItemDatas();
  if (UseableItemsData* found = dic.Find(itemID)) return *found;
  UseableItemsData made;
  made.ID = itemID;
  return dic.Add(made);
}

// A negative count is accepted and may take the stock below zero; TryUseItem then reports
// LackForUse.
void UseableItemsCtrl::AddItem(const std::string& itemID, int count) {
  UseableItemsData& record = FindData(itemID);
  record.Count =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{record.Count} + count, INT32_MIN, INT32_MAX));
  EventCentre::Broadcast(GameEventType::OnAddItem, OnAddItemArgs(itemID));
}

// With changeData false this is a pure check of the amount: a stock of 1 covers 1 (0 left), a
// stock of 0 does not (-1 left). A refusal leaves the stock untouched.
bool UseableItemsCtrl::ReleaseItem(const std::string& itemID, int useCount, bool changeData) {
  UseableItemsData& record = FindData(itemID);
  int64_t left = int64_t{record.Count} - useCount;
  if (left < 0) return false;
  if (changeData) record.Count = static_cast<int32_t>(left);
  return true;
}

// The stock is checked first, then the effect is applied, and only then is the item taken, so a
// use that fails costs nothing. A simulated use stops before the stock, the event and the save.
// The save comes last so that it holds both the effect and the reduced stock.
ItemUseResult UseableItemsCtrl::TryUseItem(const std::string& itemID, bool simulateUse) {
  UseableItemsData* record = &FindData(itemID);
  if (!record) return ItemUseResult::NullData;
  if (record->Count <= 0) return ItemUseResult::LackForUse;
  if (!ReleaseItem(itemID, 1, false)) return ItemUseResult::ReleaseFail;
  if (!UseItem(itemID, simulateUse)) return ItemUseResult::Fail;
  if (simulateUse) return ItemUseResult::Suc;
  ReleaseItem(itemID, 1, true);
  EventCentre::Broadcast(GameEventType::OnUseItemSuc, OnUseItemSucArgs(itemID));
  LocalDataCtrl::Instance().SaveAll();
  return ItemUseResult::Suc;
}

// Drink is the one kind with an effect; another kind or a missing row returns false, which
// TryUseItem reports as Fail.
bool UseableItemsCtrl::UseItem(const std::string& itemID, bool simulateUse) {
  const UseableItemsConfig* row = FindConfig(itemID);
  if (!row || row->_ItemFuncType != static_cast<int>(ItemFuncType::Drink)) return false;
  return UseDrink(*row, simulateUse);
}

bool UseableItemsCtrl::UseDrink(const UseableItemsConfig& drinkConfig, bool simulateUse) {
  auto& teachers = TeacherCharacterCtrl::Instance();
  std::string teacherID;
  // With no teacher to shorten, the drink is refused and stays in stock. A simulated use ends
  // right after this test, so it answers whether a real one would find a teacher.
  if (!teachers.GetPreparingTimeLargest(teacherID)) return false;
  if (simulateUse) return true;
  teachers.ReleaseTeacherPrepareTime(teacherID, GetDrinkItemRelaseTime(drinkConfig.ID));
  EventCentre::Broadcast(GameEventType::OnUseDrink, OnUseDrinkArgs(drinkConfig.ID, teacherID));
  return true;
}

int UseableItemsCtrl::GetDrinkItemRelaseTime(const std::string& itemID) const {
  const UseableItemsConfig* row = FindConfig(itemID);
  return row ? NodeExtensions::ToInt(row->BonusValue, 0) : 0;
}

std::string UseableItemsCtrl::ItemName(const std::string& itemID) const {
  const UseableItemsConfig* row = FindConfig(itemID);
  return row ? row->ItemName : std::string();
}

std::string UseableItemsCtrl::UseIntroduce(const std::string& itemID) const {
  const UseableItemsConfig* row = FindConfig(itemID);
  return row ? row->UseIntroduce : std::string();
}

}  // namespace ItemSystem
}  // namespace chalk
