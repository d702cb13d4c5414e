/*
 * Decides whether a riddle level may be entered, charges its stamina and records what a clear
 * brings. Entry has two stages: EnterLevel loads the level and opens the screen, then the enter
 * event charges a first play and counts it. A clear resets the step, gives the first-clear
 * rewards, unlocks and saves the next level and then broadcasts the result. Both stages, the gift
 * search and the bonus share the level's saved state, whose counts and flags keep one-time charges
 * and rewards from repeating.
 */
#include "minigames/riddle/RiddleCtrl.h"

#include <spdlog/spdlog.h>

#include "core/configs/GameConfig.h"
#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/utils/NodeExtensions.h"
#include "minigames/riddle/RiddleShared.h"
#include "school/characters/CharacterCtrl.h"
#include "school/students/StudentCtrl.h"
#include "ui/navigation/TransitionManager.h"
#include "ui/root/UIRoot.h"

namespace chalk {

namespace {

// Without a UI root the message is dropped.
void Toast(const std::string& text) {
  if (UIRoot* root = UIRoot::Instance()) root->ShowMessageCenter(text);
}

}  // namespace

void RiddleCtrl::OnGameStart() {
  EventCentre::AddListener<OnEnterRiddleGameArgs>(
      GameEventType::OnEnterRiddleGame,
      CallBack<OnEnterRiddleGameArgs>(this, &RiddleCtrl::OnEnterRiddleGame));
}

// Null until the play state is loaded. The pointer leads into that document, which keeps
// ownership.
PlayRiddleStates* RiddleCtrl::_PlayRiddleStates() const {
  auto& documents = LocalDataCtrl::Instance();
  return documents._PlayState ? &documents._PlayState->PlayRiddleStates : nullptr;
}

RiddleLevelConfigs* RiddleCtrl::_RiddleLevelConfigs() const {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_RiddleLevelConfigs.get() : nullptr;
}

void RiddleCtrl::OnEnterRiddleGame(OnEnterRiddleGameArgs& /*args*/) {
  RiddleLevelState* state = GetCurRiddleLevelState();
  if (!state) return;
  // The charge must come before the count goes up: a PlayCount of 0 pays, 1 or more plays free.
  if (state->PlayCount == 0)
    PlayerDataCtrl::Instance().ReleaseHP(GetEnterLvParHp(_CurrentRiddleData->ID), true);
  // The stamina change may have grown no list, but look the state up again all the same.
  if ((state = GetCurRiddleLevelState())) state->PlayCount += 1;
  SaveStatus();
}

void RiddleCtrl::EnterLevel(int32_t levelID) {
  auto* table = _RiddleLevelConfigs();
  if (!table || !table->Get(levelID)) {
    spdlog::warn("riddle level {} has no row and is not entered", levelID);
    return;
  }
  // The level is loaded before the check because CanPayForLevel reads PlayCount from the current
  // level and would otherwise judge the one played before. A refusal still leaves the new level as
  // the current one.
  LoadLevel(levelID);
  if (CanPayForLevel(levelID)) SceneUtility::GotoRiddle();
}

// Enough hearts or an earlier play is sufficient, and nothing is charged here. With an entry price
// of 2, an answer price of 1 and 1 heart, an unplayed level is refused and the shop is asked for 2
// + 1 = 3. Once PlayCount is 1, the same single heart gets in.
bool RiddleCtrl::CanPayForLevel(int32_t levelID) {
  RiddleLevelState* state = GetCurRiddleLevelState();
  if (PlayerDataCtrl::Instance().HeartPoint() >= GetEnterLvParHp(levelID) || (state && state->PlayCount != 0))
    return true;
  Toast("体力不足 无法进入");
  // The level needs its entry and then the heart an answer needs to be judged.
  riddle::OpenStaminaShop("进入解密", GetEnterLvParHp(levelID) + GetExposeHp(levelID));
  return false;
}

int RiddleCtrl::GetEnterLvParHp(int32_t levelID) const {
  auto* table = _RiddleLevelConfigs();
  RiddleLevelConfigsItem* row = table ? table->Get(levelID) : nullptr;
  // The -1 tells a level without a row apart from a free one, which gives 0.
  return row ? static_cast<int>(row->PayHpFristEnter) : -1;
}

int RiddleCtrl::GetExposeHp(std::optional<int32_t> levelID) const {
  // An explicit id wins over the loaded level; with neither, 0 is looked up like any other id.
  int32_t id = levelID ? *levelID : (_CurrentRiddleData ? _CurrentRiddleData->ID : 0);
  auto* table = _RiddleLevelConfigs();
  RiddleLevelConfigsItem* row = table ? table->Get(id) : nullptr;
  return row ? static_cast<int>(row->ExposeFailReleaseHp) : -1;
}

bool RiddleCtrl::CanPayForExpose(std::optional<int32_t> levelID) const {
  // A balance equal to the price passes: 1 - 1 = 0.
  return PlayerDataCtrl::Instance().HeartPoint() - GetExposeHp(levelID) >= 0;
}

RiddleLevelConfigsItem* RiddleCtrl::FindLevelConfig(const std::string& levelID) const {
  auto* table = _RiddleLevelConfigs();
  return table ? table->Get(NodeExtensions::ToInt(levelID, 0)) : nullptr;
}

// The result is the address of an entry inside the saved states, so look it up again after
// anything that may add one.
RiddleLevelState* RiddleCtrl::FindRiddlePlayState(const std::string& levelID) const {
  PlayRiddleStates* states = _PlayRiddleStates();
  return states ? &states->Get(NodeExtensions::ToInt(levelID, 0)) : nullptr;
}

std::string RiddleCtrl::GetCurPlayingLevelID() const {
  RiddleLevelConfigsItem* row = GetCurRiddleLevelConfig();
  return row ? std::to_string(row->ID) : std::string();
}

RiddleLevelConfigsItem* RiddleCtrl::GetCurRiddleLevelConfig() const {
  return _CurrentRiddleData ? _CurrentRiddleData->riddleLevelConfigsItem : nullptr;
}

RiddleLevelState* RiddleCtrl::GetCurRiddleLevelState() const {
  return _CurrentRiddleData ? _CurrentRiddleData->_RiddleLevelState() : nullptr;
}

bool RiddleCtrl::IsLevelUnlock(int32_t levelID) const {
  // The first level is open even with no saved state.
  if (levelID == 1001) return true;
  PlayRiddleStates* states = _PlayRiddleStates();
  return states && states->Get(levelID).IsUnlock;
}

// The save also writes earlier changes to the play state; OnClearLevel relies on it for its reset
// step and raised clear count.
void RiddleCtrl::UnlockLevel(int32_t levelID) {
  if (PlayRiddleStates* states = _PlayRiddleStates()) states->Get(levelID).IsUnlock = true;
  SaveStatus();
}

void RiddleCtrl::SaveStatus() const { LocalDataCtrl::Instance().SavePlayState(); }

int32_t RiddleCtrl::GetLastUnlockLevelID() const {
  PlayRiddleStates* states = _PlayRiddleStates();
  return states ? states->FindLastUnlockID() : 1001;
}

bool RiddleCtrl::IsFullClearnLevel() const {
  auto* table = _RiddleLevelConfigs();
  return table && GetLastUnlockLevelID() >= table->MaxLevelID;
}

int RiddleCtrl::GetTotalLevelCount() const {
  auto* table = _RiddleLevelConfigs();
  return table ? static_cast<int>(table->DataDic.size()) : 0;
}

// Read the step's texts and ask HasGift before calling this: it sets PlayProgress to 0 and raises
// ClearCount, after which HasGift refuses the level.
void RiddleCtrl::OnClearLevel() {
  if (!_CurrentRiddleData) return;
  const int32_t id = _CurrentRiddleData->ID;
  const std::string idText = std::to_string(id);
  RiddleLevelState* state = GetCurRiddleLevelState();
  if (!state) return;
  state->PlayProgress = 0;
  // The first-clear rewards depend on the count still being 0, so it is raised after them and a
  // replay skips this block.
  if (state->ClearCount == 0) {
    StudentCtrl::Instance().AddStudent(nullptr, true);
    auto& characters = CharacterCtrl::Instance();
    if (const CharacterConfig* character = characters.CheckLevel(idText))
      characters.UnlockCharacter(character->ID, true);
    EventCentre::Broadcast(GameEventType::OnFirstCompleteRiddleGame_NoArgs);
  }
  // The listeners above may have created states: look this one up again.
  if ((state = GetCurRiddleLevelState())) state->ClearCount += 1;
  // The level after the last one has no row; it is unlocked all the same and names the finished road.
  auto* table = _RiddleLevelConfigs();
  UnlockLevel(table ? table->GetNextRiddleID(id) : id + 1);
  // The unlock is already saved here, so listeners to either completion event find the next level
  // open.
  EventCentre::Broadcast(GameEventType::OnCompleteRiddleGame_NoArgs);
  EventCentre::Broadcast(GameEventType::OnCompleteRiddleGame, OnCompleteRiddleGameArgs(idText));
}

bool RiddleCtrl::HasGift(const std::string& levelID) const {
  RiddleLevelConfigsItem* row = FindLevelConfig(levelID);
  if (!row) return false;
  RiddleLevelState* state = FindRiddlePlayState(levelID);
  if (!state) return false;
  // A gift is offered once: having been taken, having been shown on the success page or an earlier
  // clear each rules it out.
  return row->BonusIsEnable() && !state->HasGetGift && state->SucShowGiftTimes <= 0 && state->ClearCount <= 0;
}

// Does not test HasGetGift, so callers ask HasGift first. The awards are passed as pointers into
// the table's row, which keeps owning them, and the flag reaches the disk with the next play state
// save.
bool RiddleCtrl::GetGift(const std::string& levelID) {
  RiddleLevelConfigsItem* row = FindLevelConfig(levelID);
  if (!row || row->Awards.empty()) return false;
  std::vector<const IAwardConfig*> awards;
  for (const AwardsItem& award : row->Awards) awards.push_back(&award);
  PlayerDataCtrl::Instance().GetAwards(awards);
  if (RiddleLevelState* state = FindRiddlePlayState(levelID)) state->HasGetGift = true;
  return true;
}

// Walks from curLevel itself, up or down by one id, to the nearest level with a gift. From 1003
// upwards with a gift on 1005 it tries 1003, 1004 and 1005. The first id without a row ends the
// search, and the level count bounds it.
bool RiddleCtrl::FindHasGiftLevelIndex(const std::string& curLevel, std::string& levelID, bool next) const {
  levelID.clear();
  // Serves as the default for text that is not a number, so that it is told apart from a real id.
  const int notNumber = -2147483647;
  int32_t id = NodeExtensions::ToInt(curLevel, notNumber);
  if (id == notNumber) return false;
  int count = GetTotalLevelCount();
  for (int tried = 0; tried < count; ++tried, id += next ? 1 : -1) {
    if (!FindLevelConfig(std::to_string(id))) return false;
    if (HasGift(std::to_string(id))) {
      levelID = std::to_string(id);
      return true;
    }
  }
  return false;
}

bool RiddleCtrl::GetGiftProgress(const std::string& curLevel, std::pair<int32_t, int32_t>& result) const {
  result = {0, 0};
  std::string found;
  if (!FindHasGiftLevelIndex(curLevel, found, true)) return false;
  // Ids become level numbers by taking off 1000: level 1003 with the next gift on 1005 gives {3,
  // 5}.
  result = {NodeExtensions::ToInt(curLevel, 0) - 1000, NodeExtensions::ToInt(found, 0) - 1000};
  return true;
}

void RiddleCtrl::BackMapAndGetRiddleClearBonus() {
  SceneUtility::GotoChooseLevel([this] {
    // The state is looked up inside the callback, so the bonus goes to the level that is current
    // when it runs.
    RiddleLevelState* state = GetCurRiddleLevelState();
    if (!state || state->HasGetFreeHP) return;
    // The flag goes up before the hearts are added, so a second return to the map for this level
    // pays nothing.
    state->HasGetFreeHP = true;
    auto* configs = LocalConfigsCtrl::Existing();
    int bonus = configs && configs->_GameConfig ? configs->_GameConfig->PassLvBonus : 0;
    PlayerDataCtrl::Instance().AppendHp(bonus, true);
  });
}

}  // namespace chalk
