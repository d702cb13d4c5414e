/*
 * Takes a game from the entry check to the payout and keeps the play counter in step. OpenGameView
 * passes the lock and play checks, then spends and saves one play before the view opens. The board
 * later calls DrawTreasures, which empties the list of found ids and hands rows back through a
 * callback. The payout reads that same list, so rewards have to be taken before the next draw.
 * Plays spent or recovered are saved at once, while AddPlayTimes leaves the saving to its caller.
 */
#include "minigames/excavate/ExcavateGameCtrl.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "assets/BundleManager.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/assets/Assets.h"
#include "engine/template/Prefab.h"
#include "progression/collectables/CollectableItemsCtrl.h"
#include "progression/items/ItemsState.h"
#include "school/characters/CharacterCtrl.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/root/UIRoot.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// ---- the saved play counter ----

int ExcavateState::RecoverCycle() const {
  auto* configs = LocalConfigsCtrl::Existing();
  // Falls back to 600 while no configuration is loaded, so the recovery countdown still has a
  // cycle to work with.
  return configs && configs->_GameConfig ? configs->_GameConfig->ExcavateTimesRecoverCycle : 600;
}

void ExcavateState::OnGetBonus(int appendValue) {
  // The sum is made in 64 bits and then held to 0 to 5, so a large recovery cannot overflow the
  // counter: 3 held plus 10 back gives 5.
  currentValue = static_cast<int32_t>(std::clamp<int64_t>(int64_t{currentValue} + appendValue, 0, kMaxPlays));
  LocalDataCtrl::Instance().SavePlayState();
}

void ExcavateState::UpdateInfo() {
  int remain = 0, total = 0;
  PassTimeUtility::UpdateInfo(*this, remain, total);
  remainSecond = remain;
  remainTotalSecond = total;
}

void ExcavateState::RecordPlay() {
  // Refuses at zero so the counter cannot go negative. OpenGameView has already checked this
  // through CanStartGame, so reaching the branch means a caller skipped that check.
  if (currentValue <= 0) {
    spdlog::error("次数<=0 但仍在使用次数");
    return;
  }
  --currentValue;
  LocalDataCtrl::Instance().SavePlayState();
}

bool ExcavateState::AddPlayTimes(int times) {
  // A full counter gives false and no change. Below that, an addition past the limit still
  // succeeds but is cut: 4 held plus 3 gives 5 and true.
  if (currentValue >= kMaxPlays) return false;
  currentValue = static_cast<int32_t>(std::clamp<int64_t>(int64_t{currentValue} + times, 0, kMaxPlays));
  return true;
}

namespace Excavate {
namespace {
const GameConfig* Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_GameConfig : nullptr;
}
void Toast(const std::string& text) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(text);
}
std::string Text(const std::string& id) { return LanguageManager::Instance().GetText(id); }
bool Contains(const std::vector<const ExcavateItemsConfig*>& list, const ExcavateItemsConfig* row) {
  return std::find(list.begin(), list.end(), row) != list.end();
}
}  // namespace

const ExcavateItemsConigs* ExcavateGameCtrl::_Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_ExcavateItemsConigs.get() : nullptr;
}

// Returns a reference into the loaded save data, so changes act on the saved counter itself. The
// play state must exist before this is called.
ExcavateState& ExcavateGameCtrl::_State() { return LocalDataCtrl::Instance()._PlayState->ExcavateState; }

bool ExcavateGameCtrl::IsFuncUnlocked() {
  const TeacherProfConfig* title = TeacherProfessionalCtrl::Instance().TpcGlobal();
  // PLv is text and is read as a number with 0 as the fallback. A missing title or level 0 counts
  // as locked; level 1 opens the game.
  return title && NodeExtensions::ToInt(title->PLv, 0) > 0;
}

void ExcavateGameCtrl::ShowCanNotEnterMsg() { Toast(Text("Msg_ExcavateGame_EnterFail_Locked")); }

// Not a silent query, since a refusal opens a pop-up. The lock is tested first, so a player who is
// both locked and out of plays gets the lock pop-up alone.
bool ExcavateGameCtrl::CanStartGame() {
  if (!IsFuncUnlocked()) {
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ExcavateFuncLimited, {});
    return false;
  }
  if (_State().RemainPlayTimes() <= 0) {
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_ExcavateGameTimesAdd, {});
    return false;
  }
  return true;
}

bool ExcavateGameCtrl::OpenGameView() {
  if (!CanStartGame()) return false;
  // CanStartGame has just confirmed at least one play, so this cannot hit the zero branch. The
  // cost is already stored when the view opens.
  _State().RecordPlay();
  Toast(FormatWith(Text("Msg_ExcavateGame_EnterSuc_ReleaseTimes_Format1"), std::string("-1")));
  GameViewManager::Instance().OpenWindow(GameViewName::GameView_Excavate);
  EventCentre::Broadcast(GameEventType::OnEnterExcavateGame, OnEnterExcavateGameArgs());
  return true;
}

int ExcavateGameCtrl::GetAdGameTimesBonus() const {
  const GameConfig* config = Config();
  return config ? config->AdBonusExcavateGameTimes : 0;
}

void ExcavateGameCtrl::AddGameTimes(bool showMessage) {
  int bonus = GetAdGameTimesBonus();
  if (showMessage)
    Toast(
        FormatWith(Text("Msg_ExcavateGame_AddGameTimes_Format1"), FormatWith("+{0}", std::to_string(bonus))));
  // AddPlayTimes changes the counter in memory, so the save has to follow it.
  _State().AddPlayTimes(bonus);
  LocalDataCtrl::Instance().SavePlayState();
}

void ExcavateGameCtrl::AddHandleTimes(int times, bool showMessage) {
  if (showMessage)
    Toast(FormatWith(Text("Msg_ExcavateGame_AddHandleTimes_Format1"),
                     FormatWith("+{0}", std::to_string(times))));
  // A negative amount takes taps away. The result is held to 0 to 15: 14 left plus 5 gives 15, and
  // 0 minus 1 stays 0. It is set before the broadcast so that listeners read the new number.
  _HandleTimes = static_cast<int>(std::clamp<int64_t>(int64_t{_HandleTimes} + times, 0, kHandleTimes));
  EventCentre::Broadcast(GameEventType::UpdateHandleTimes, UpdateHandleTimesArgs());
}

const ExcavateItemsConfig* ExcavateGameCtrl::FindConfig(const std::string& id) const {
  const ExcavateItemsConigs* table = _Config();
  if (id.empty() || !table) return nullptr;
  return table->ExcavateItemsDic.Find(id);
}

std::vector<const ExcavateItemsConfig*> ExcavateGameCtrl::FindConfigWhere(
    const std::function<bool(const ExcavateItemsConfig&)>& passWhere) const {
  // The pointers refer to rows inside the table's own list, so they hold only while that list
  // stays loaded and unchanged.
  std::vector<const ExcavateItemsConfig*> found;
  if (const ExcavateItemsConigs* table = _Config())
    for (const ExcavateItemsConfig& row : table->GetList())
      if (passWhere(row)) found.push_back(&row);
  return found;
}

const ExcavateItemsConfig* ExcavateGameCtrl::RandExcavateItem(ExcavateItemType type) const {
  return RandExcavateItem(type, nullptr);
}

const ExcavateItemsConfig* ExcavateGameCtrl::RandExcavateItem(
    ExcavateItemType type, const std::vector<const ExcavateItemsConfig*>* except) const {
  auto pool = FindConfigWhere([&](const ExcavateItemsConfig& row) {
    // Null stands for any type and lets a row through without consulting the exclusion list.
    if (type == ExcavateItemType::Null) return true;
    return row._ItemType() == static_cast<int>(type) && !(except && Contains(*except, &row));
  });
  if (pool.empty()) return nullptr;
  return pool[static_cast<size_t>(ProbabilityTool::RandomInt(static_cast<int>(pool.size())))];
}

std::string ExcavateGameCtrl::GetRandItemByGlobalProfLv() {
  return TeacherProfessionalCtrl::Instance().GetRandExcavateBonusByBlobalProfLv();
}

void ExcavateGameCtrl::DrawTreasures(const std::function<void(const ExcavateItemsConfig*)>& place) {
  _ExcavateTreasuresBonusID.clear();
  std::vector<const ExcavateItemsConfig*> taken;
  // This budget is shared by the steps below, and the last loop uses up what remains: two title
  // treasures, no fragment and one drink leave 1 to fill. The callback reports nothing back, so a
  // treasure the board cannot fit still uses its share.
  int left = 4;
  // Two treasures from the title's list.
  for (int pass = 0; pass < 2; ++pass) {
    const ExcavateItemsConfig* chosen = nullptr;
    for (int tries = 0; tries < 100; ++tries) {
      std::string id = GetRandItemByGlobalProfLv();
      const ExcavateItemsConfig* row = FindConfig(id);
      // An id without a row ends the pass at once. The budget is not lowered, so the fill step
      // makes up for it.
      if (!row) {
        spdlog::error("当前没有合适的物品, ID={}", id);
        chosen = nullptr;
        break;
      }
      // Stored before the duplicate test, so if all 100 tries repeat a taken row, the last one is
      // used again instead of leaving the pass empty.
      chosen = row;
      if (!Contains(taken, row)) break;
    }
    if (!chosen) continue;
    taken.push_back(chosen);
    place(chosen);
    --left;
  }
  // A character fragment while student 1017 is still to be won.
  const GameConfig* config = Config();
  float charProb = config ? config->_ExcavateCreateCharProb : 0;
  // The unlock test comes first, so no chance is rolled once the character is unlocked.
  if (!CharacterCtrl::Instance().FindOwnCharacterData("1017").IsUnlock &&
      ProbabilityTool::Simulation(charProb)) {
    if (const ExcavateItemsConfig* fragment = RandExcavateItem(ExcavateItemType::CharacterFragment))
      place(fragment);
    --left;
  }
  // One drink or unfinished collection.
  auto& items = CollectableItemsCtrl::Instance();
  // Drinks qualify at any time, collections only while fragments are short: with 5 needed, a count
  // of 4 stays in the pool and 5 drops out.
  auto pool = FindConfigWhere([&](const ExcavateItemsConfig& row) {
    int type = row._ItemType();
    if (type == static_cast<int>(ExcavateItemType::Drink)) return true;
    return type == static_cast<int>(ExcavateItemType::Collection) &&
           items.FindData(row.ID).FragmentNumber < row.FragmentNeed;
  });
  if (!pool.empty()) {
    const ExcavateItemsConfig* row = nullptr;
    // The cap ends the search when no free row turns up; the last draw is then placed anyway. The
    // pool is not empty here, so a row is set after the first draw.
    for (int draws = 0; draws < 100; ++draws) {
      row = pool[static_cast<size_t>(ProbabilityTool::RandomInt(static_cast<int>(pool.size())))];
      if (!Contains(taken, row)) break;
    }
    taken.push_back(row);
    place(row);
    --left;
  }
  // Fill with collections not yet taken.
  for (; left > 0; --left) {
    const ExcavateItemsConfig* row = RandExcavateItem(ExcavateItemType::Collection, &taken);
    // The continue still runs the loop's decrement, so the loop ends even when there is nothing to
    // draw.
    if (!row) continue;
    taken.push_back(row);
    place(row);
  }
}

Node* ExcavateGameCtrl::GenTreasureByConfig(const ExcavateItemsConfig* /*config*/, Node* parent) {
  // The prefab is looked up once and kept; a failed lookup is tried again on the next call. All
  // rows share it, and the board gives each instance its id, size and icon afterwards.
  if (!_ExcavateItemTemplate) _ExcavateItemTemplate = Assets::Instance().FindPrefab("ExcavateTreasure");
  if (!_ExcavateItemTemplate) {
    spdlog::error("the treasure template ExcavateTreasure is missing");
    return nullptr;
  }
  return _ExcavateItemTemplate->Instantiate(parent, true);
}

std::vector<glm::vec2> ExcavateGameCtrl::GetBlocksOverPos(glm::vec2 pos, glm::vec2 size) {
  // Lists the cells column by column from the corner: position (2,1) with size (2,2) gives (2,1),
  // (2,2), (3,1), (3,2).
  std::vector<glm::vec2> cells;
  for (int a = 0; a < size.x; ++a)
    for (int b = 0; b < size.y; ++b) cells.emplace_back(pos.x + a, pos.y + b);
  return cells;
}

bool ExcavateGameCtrl::GetBlockSize(const std::string& configID, glm::vec2& size) const {
  const ExcavateItemsConfig* row = FindConfig(configID);
  // An unknown id still yields a usable 1 by 1 size, so a caller may ignore the result, as
  // SetBlockSize of the treasure does.
  if (!row) {
    size = {1, 1};
    return false;
  }
  size = {static_cast<float>(row->BlockX), static_cast<float>(row->BlockY)};
  return true;
}

const Sprite* ExcavateGameCtrl::GetResSprite(const std::string& configID) const {
  const ExcavateItemsConfig* row = FindConfig(configID);
  if (!row) return nullptr;
  return BundleManager::LoadAsset<Sprite>(BundleNames::textures, row->ResName);
}

const Sprite* ExcavateGameCtrl::GetIconSprite(const std::string& configID) const {
  const ExcavateItemsConfig* row = FindConfig(configID);
  if (!row) return nullptr;
  // The board sprite serves as the icon both when no icon name is set and when loading it gives
  // nothing.
  const Sprite* icon = row->PopIconResName.empty()
                           ? nullptr
                           : BundleManager::LoadAsset<Sprite>(BundleNames::textures, row->PopIconResName);
  return icon ? icon : GetResSprite(configID);
}

void ExcavateGameCtrl::AddListFragBonus(const std::vector<std::string>& bonuslist) {
  auto& items = CollectableItemsCtrl::Instance();
  // An id listed twice earns two fragments. One save after the loop covers the whole list.
  for (const std::string& id : bonuslist) items.AddExcavateItemFrag(id, 1);
  LocalDataCtrl::Instance().SavePlayState();
}

int ExcavateGameCtrl::GetCurListBonus(bool isDouble) {
  // Summed in 64 bits so that neither adding nor doubling overflows before the clamp: values 12
  // and 30 doubled pay 84. Ids without a row add nothing. The list is not emptied here, so a
  // second call pays again.
  int64_t sum = 0;
  for (const std::string& id : _ExcavateTreasuresBonusID)
    if (const ExcavateItemsConfig* row = FindConfig(id)) sum += NodeExtensions::ToInt(row->BonusValue, 0);
  if (isDouble) sum *= 2;
  int paid = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  PlayerDataCtrl::Instance().AppenPreparePoint(paid, true);
  LocalDataCtrl::Instance().SavePlayState();
  return paid;
}

}  // namespace Excavate
}  // namespace chalk
