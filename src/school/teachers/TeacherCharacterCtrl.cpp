/*
 * Runs the teachers' progress: timed preparations that earn points, paid level-ups, unlocking
 * through cleared riddle levels, and the time machine they share. Each teacher has a record in the
 * play state, and the config row for its current level gives lengths, costs and bonuses. A
 * finished preparation moves from the handing slot into a store, which is paid out when a bulb is
 * picked up or the player starts new work. Events link these steps, so OnGameStart has to register
 * the listeners first. Preparations are timed and settled only while server time is synced.
 */
#include "school/teachers/TeacherCharacterCtrl.h"

#include <algorithm>
#include <climits>

#include <spdlog/spdlog.h>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "core/utils/NodeExtensions.h"
#include "core/utils/TextFormat.h"
#include "engine/assets/Assets.h"
#include "minigames/riddle/RiddleCtrl.h"
#include "monetization/ads/AdPlayManager.h"
#include "school/common/School.h"
#include "school/teachers/TeacherPops.h"
#include "school/teachers/TeacherProfessionalCtrl.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// Stamps are 32-bit seconds, so the arithmetic on them below is widened to 64 bits and clamped
// before it is stored or returned.
int32_t TeacherCharacterCtrl::Now() { return TimeHelp::NowTimeStampTicks(); }
bool TeacherCharacterCtrl::Synced() { return TimeHelp::Instance().IsServerTimeSynced(); }

// This check also writes: a zero stamp becomes now, and a stamp too far ahead is pulled back. With
// a stamp of 1300 and now at 1000, remainCD is 300, provided that is within the full cool-down; a
// stamp already passed gives 0 and returns true.
bool TeacherState::CheckTimeMachineCDFinish(int32_t now, int32_t& remainCD) {
  if (TimeMachineSkillFinishCDStamp == 0) TimeMachineSkillFinishCDStamp = now;
  int64_t remain = std::max<int64_t>(0, static_cast<int64_t>(TimeMachineSkillFinishCDStamp) - now);
  if (remain > TeacherCharacterCtrl::kTimeMachineCD) {
    // The clock went back: never more than one full cool-down to wait.
    remain = TeacherCharacterCtrl::kTimeMachineCD;
    TimeMachineSkillFinishCDStamp = now + TeacherCharacterCtrl::kTimeMachineCD;
  }
  remainCD = static_cast<int32_t>(remain);
  return remainCD == 0;
}

TeacherState& TeacherCharacterCtrl::_State() { return school::Play().TeacherState; }

const TeacherCharacterConfigs* TeacherCharacterCtrl::_Config() {
  auto* configs = LocalConfigsCtrl::Existing();
  // Null when there is no config object, so callers need a fallback for a missing row.
  return configs ? configs->_TeacherCharacterConfigs.get() : nullptr;
}

void TeacherCharacterCtrl::Initialize() {
  TeacherState& state = _State();
  TeacherCharacterData* first = state.Find("1001");
  if (!first) first = &state.Add("1001", 1);
  // A saved record at -1 or 0 is raised too, not just a missing one.
  if (first->Lv < 1) first->Lv = 1;  // the first teacher is always recruited
}

void TeacherCharacterCtrl::OnGameStart() {
  EventCentre::AddListener<OnCompleteRiddleGameArgs>(
      GameEventType::OnCompleteRiddleGame,
      CallBack<OnCompleteRiddleGameArgs>(this, &TeacherCharacterCtrl::OnCompleteRiddle));
  EventCentre::AddListener<OnTeacherStartPrepareArgs>(
      GameEventType::OnTeacherStartPrepare,
      CallBack<OnTeacherStartPrepareArgs>(this, &TeacherCharacterCtrl::OnStartPrepare));
  EventCentre::AddListener<OnPlayerPickUpBulbArgs>(
      GameEventType::OnPlayerPickUpBulb,
      CallBack<OnPlayerPickUpBulbArgs>(this, &TeacherCharacterCtrl::OnPickUpBulb));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs,
                           CallBack<>(this, &TeacherCharacterCtrl::Persecond));
  // Settles preparations that ran out while the game was closed. Without synced time this call
  // changes nothing.
  CheckPrepareBonusStateAll();
}

// ---- lookups

TeacherCharacterData& TeacherCharacterCtrl::FindState(const std::string& id) {
  // A missing record is added at level -1, so even a lookup may change the play state. Throughout
  // this class -1 means locked, 0 unlocked but not yet recruited, and 1 or more able to prepare.
  TeacherState& state = _State();
  if (TeacherCharacterData* found = state.Find(id)) return *found;
  return state.Add(id, -1);
}

const TeacherCharacterConfig* TeacherCharacterCtrl::FindConfig(const std::string& id) const {
  const TeacherCharacterConfigs* configs = _Config();
  return configs ? configs->Find(id) : nullptr;
}

const TeacherLevelData* TeacherCharacterCtrl::GetTeacherLevelData(const std::string& teacherID, int lv) {
  const TeacherCharacterConfig* row = FindConfig(teacherID);
  return row ? row->FindLevel(lv) : nullptr;
}

const TeacherLevelData* TeacherCharacterCtrl::GetTeacherLevelData(const std::string& teacherID) {
  return GetTeacherLevelData(teacherID, FindState(teacherID).Lv);
}

const TeacherLevelData* TeacherCharacterCtrl::GetTeacherNextLevelData(const std::string& teacherID) {
  // Null means there is no row above the current level; SimulateLevelUpResult treats that same
  // case as the teacher's own limit.
  return GetTeacherLevelData(teacherID, FindState(teacherID).Lv + 1);
}

bool TeacherCharacterCtrl::IsTeacherUnlocked(const std::string& teacherID) {
  return FindState(teacherID).Lv >= 0;
}

bool TeacherCharacterCtrl::IsMaxLevel(const std::string& teacherID) {
  const TeacherCharacterConfig* row = FindConfig(teacherID);
  // A teacher without a config row never counts as maxed, so HasSbLevelNotFull returns true if the
  // list holds one.
  if (!row) return false;
  return FindState(teacherID).Lv >= row->MaxLevel;
}

bool TeacherCharacterCtrl::HasSbLevelNotFull() {
  for (const std::string& id : _TeachersInstanceID)
    if (!IsMaxLevel(id)) return true;
  return false;
}

int TeacherCharacterCtrl::GetTotalLv() const {
  int64_t total = 0;
  // Locked teachers are skipped so that their -1 does not lower the sum: levels 3, -1 and 2 give
  // 5.
  for (const auto& record : _State()._Dic)
    if (record->Lv >= 0) total += record->Lv;
  return static_cast<int>(std::min<int64_t>(total, INT_MAX));
}

const Sprite* TeacherCharacterCtrl::GetHeadIcon(const std::string& teacherID) const {
  return Assets::Instance().FindSprite(HeadIconName(teacherID), "textures");
}

int TeacherCharacterCtrl::GetConsumeIconEmoji(LevelUpConsumeType type) {
  switch (type) {
    case LevelUpConsumeType::StarPoint:
      return 5;
    case LevelUpConsumeType::PreparePoint:
      return 7;
    default:
      return 0;
  }
}

// ---- preparation

bool TeacherCharacterCtrl::GetPrepareTime(const std::string& teacherID, int64_t& elapsed, int64_t& total) {
  // Returns true for a finished preparation as well as a running one, so callers must compare
  // elapsed with total. On false, total may already be set while elapsed stays 0.
  elapsed = 0;
  total = 0;
  if (!Synced()) return false;
  // The length follows the current level: a level-up during a preparation changes it.
  total = GetPrepareTimeNeedTotal(teacherID);
  TeacherCharacterData& data = FindState(teacherID);
  TeacherPrepareInfo& info = data.HandingPrepareInfos;
  if (!info.IsPreparing || info.StartTimeStamp == 0) return false;
  const int64_t now = Now();
  // Released seconds count as time already spent. With a start at 1000, now at 1300 and 100
  // released, elapsed is 400.
  elapsed = now + info.CurPrepareReleaseTime - info.StartTimeStamp;
  if (elapsed > total || elapsed < 0) {
    // Finished, or the clock went back: either way it counts as done.
    info.StartTimeStamp = static_cast<int32_t>(now - total);
    info.CurPrepareReleaseTime = 0;
    elapsed = total;
  }
  return true;
}

bool TeacherCharacterCtrl::IsPreparing(const std::string& teacherID) {
  // Level 0 passes this test, but StartPrepare fills the slot only from level 1 upwards.
  if (FindState(teacherID).Lv < 0) return false;
  int64_t elapsed = 0, total = 0;
  return GetPrepareTime(teacherID, elapsed, total) && elapsed < total;
}

int TeacherCharacterCtrl::GetPrepareTimeNeedTotal(const std::string& teacherID, bool /*withBuff*/) {
  const TeacherLevelData* row = GetTeacherLevelData(teacherID);
  // The default length applies when the current level has no row, so total still has a usable
  // value.
  return row ? NodeExtensions::ToInt(row->PrepareTime, kDefaultPrepareTime) : kDefaultPrepareTime;
}

int TeacherCharacterCtrl::GetCurrentPrepareBonusCount(const std::string& teacherID) {
  const TeacherLevelData* row = GetTeacherLevelData(teacherID);
  return row ? NodeExtensions::ToInt(row->TotalBulbBonusValue, 0) : 0;
}

void TeacherCharacterCtrl::CheckPrepareBonusState(const std::string& teacherID) {
  if (!Synced()) return;
  int64_t elapsed = 0, total = 0;
  // Only a running preparation stops here. A false result from GetPrepareTime also goes on, and
  // HasHanding then sorts out the teachers with nothing in the slot.
  if (GetPrepareTime(teacherID, elapsed, total) && elapsed < total) return;
  TeacherCharacterData& data = FindState(teacherID);
  if (!data.HasHanding()) return;
  TeacherPrepareInfo done = data.HandingPrepareInfos;
  done.IsPreparing = false;
  // The store gets a copy and the slot is cleared before the event goes out, so a listener to
  // OnPrepareComplete finds the bonus in the store and the teacher free to start again.
  data.StorePrepareInfos.push_back(done);
  data.ClearHanding();
  OnPrepareCompleteArgs args(teacherID);
  EventCentre::Broadcast(GameEventType::OnPrepareComplete, args);
}

void TeacherCharacterCtrl::CheckPrepareBonusStateAll() {
  for (const std::string& id : _TeachersInstanceID) CheckPrepareBonusState(id);
}

bool TeacherCharacterCtrl::StartPrepare(const std::string& teacherID, bool /*showMessage*/,
                                        bool playerActiveWork) {
  // A running preparation is the only ground for refusal, so true does not prove that a new one
  // began; see the note on the event below.
  if (IsPreparing(teacherID)) return false;
  // A finished preparation is moved to the store first, because the assignment to
  // HandingPrepareInfos below overwrites the slot together with its bonus.
  CheckPrepareBonusState(teacherID);
  TeacherCharacterData& data = FindState(teacherID);
  if (data.Lv > 0) {
    const TeacherLevelData* row = GetTeacherLevelData(teacherID);
    TeacherPrepareInfo info;
    info.IsPreparing = true;
    // Bonus and bulb count are fixed at the level held now. A level-up during the preparation
    // changes its length but not what it pays.
    info.BonusValue = row ? NodeExtensions::ToInt(row->TotalBulbBonusValue, 0) : 0;
    info.BulbCount = row ? NodeExtensions::ToInt(row->BulbCount, 1) : 1;
    info.StartTimeStamp = Now();
    info.CurPrepareReleaseTime = 0;
    data.HandingPrepareInfos = info;
  }
  // Raised for a teacher not yet recruited too, though nothing started.
  OnTeacherStartPrepareArgs args(teacherID, playerActiveWork);
  // With playerActiveWork set, this event leads OnStartPrepare to pay out the store, including a
  // preparation that was moved there a moment ago.
  EventCentre::Broadcast(GameEventType::OnTeacherStartPrepare, args);
  return true;
}

std::vector<std::string> TeacherCharacterCtrl::GetPreparingTeacher() {
  std::vector<std::string> ids;
  for (const std::string& id : _TeachersInstanceID)
    if (IsPreparing(id)) ids.push_back(id);
  return ids;
}

bool TeacherCharacterCtrl::GetPreparingTimeLargest(std::string& resultID) {
  resultID.clear();
  // IsPreparing guarantees at least 1 second left, so the first running teacher always beats -1.
  // On a tie the earlier one in the list stays: with 50, 120 and 120 seconds left, the second
  // teacher is returned.
  int64_t largest = -1;
  for (const std::string& id : _TeachersInstanceID) {
    if (!IsPreparing(id)) continue;
    int64_t elapsed = 0, total = 0;
    GetPrepareTime(id, elapsed, total);
    if (total - elapsed > largest) {
      largest = total - elapsed;
      resultID = id;
    }
  }
  return !resultID.empty();
}

bool TeacherCharacterCtrl::ReleaseTeacherPrepareTime(const std::string& teacherID, int releaseTimeSecond) {
  // Only credits time to the current preparation. Even if that completes it, the bonus reaches the
  // store when CheckPrepareBonusState next runs, as ClearPrepareCD does straight away.
  TeacherCharacterData& data = FindState(teacherID);
  if (!data.HasHanding()) return false;
  int64_t sum = static_cast<int64_t>(data.HandingPrepareInfos.CurPrepareReleaseTime) + releaseTimeSecond;
  data.HandingPrepareInfos.CurPrepareReleaseTime =
      static_cast<int32_t>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
  return true;
}

void TeacherCharacterCtrl::ClearPrepareCD(const std::string& teacherID) {
  // Releasing the full length finishes the preparation whatever its progress: at 200 of 600
  // seconds, elapsed becomes 800, which GetPrepareTime cuts to 600. For a teacher with an empty
  // slot both calls do nothing.
  ReleaseTeacherPrepareTime(teacherID, GetPrepareTimeNeedTotal(teacherID));
  CheckPrepareBonusState(teacherID);
}

// ---- stored bonus

int TeacherCharacterCtrl::GetTotalPrepareBonus(const std::string& teacherID) {
  // Several finished preparations can wait in the store, so their bonuses are added up: 30 and 45
  // give 75.
  int64_t total = 0;
  for (const TeacherPrepareInfo& info : FindState(teacherID).StorePrepareInfos) total += info.BonusValue;
  return static_cast<int>(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
}

int TeacherCharacterCtrl::GetBulbCreateCount(const std::string& teacherID) {
  int64_t total = 0;
  for (const TeacherPrepareInfo& info : FindState(teacherID).StorePrepareInfos) total += info.BulbCount;
  return static_cast<int>(std::clamp<int64_t>(total, INT_MIN, INT_MAX));
}

bool TeacherCharacterCtrl::HasUncheckStorePrepareBonus(const std::string& teacherID) {
  return !FindState(teacherID).StorePrepareInfos.empty();
}

bool TeacherCharacterCtrl::HasAnyUncheckStorePrepareBonus() const {
  if (!school::DocumentsReady()) return false;
  // Uses Find rather than FindState, so this const query adds no record for a teacher that has
  // none.
  for (const std::string& id : _TeachersInstanceID)
    if (const TeacherCharacterData* data = _State().Find(id); data && !data->StorePrepareInfos.empty())
      return true;
  return false;
}

void TeacherCharacterCtrl::GetStorePrepareBonus(const std::string& teacherID) {
  // The total has to be read before the store is cleared. Clearing comes before the event and the
  // payment, so a call made from a listener finds an empty store and cannot pay the same bonus
  // twice.
  int total = GetTotalPrepareBonus(teacherID);
  FindState(teacherID).StorePrepareInfos.clear();
  if (total <= 0) return;
  OnGetPreparePointBonusArgs args(teacherID, std::to_string(total));
  EventCentre::Broadcast(GameEventType::OnGetPreparePointBonus, args);
  PlayerDataCtrl::Instance().AppenPreparePoint(total, false);
  LocalDataCtrl::Instance().SavePlayState();
}

void TeacherCharacterCtrl::OnStartPrepare(OnTeacherStartPrepareArgs& args) {
  // Work not started by the player leaves the store alone, and its bonus waits for a bulb to be
  // picked up.
  if (args._PlayerActiveWork) GetStorePrepareBonus(args._TeacherID);
}

void TeacherCharacterCtrl::OnPickUpBulb(OnPlayerPickUpBulbArgs& args) {
  // One bulb pays the teacher's whole store, however many bulbs GetBulbCreateCount gave; the next
  // bulb then finds a total of 0 and pays nothing.
  GetStorePrepareBonus(args._TeacherID);
}

// ---- level-up

bool TeacherCharacterCtrl::SimulateLevelUpResult(const std::string& tID, bool withConsume,
                                                 LevelUpResult& result) {
  // The first failing test decides the result, and so the message shown. The cost comes last
  // because with withConsume it really spends: a test placed after it could refuse a level-up
  // already paid for.
  const TeacherLevelData* row = GetTeacherLevelData(tID);
  if (!row) {
    spdlog::error("Lv Up Null LvData {}", tID);
    result = LevelUpResult::Error;
    return false;
  }
  TeacherCharacterData& data = FindState(tID);
  if (data.Lv < 0) {
    result = LevelUpResult::Fail_Locked;
    return false;
  }
  if (!GetTeacherLevelData(tID, data.Lv + 1)) {
    result = LevelUpResult::Fail_SelfLvLimit;
    return false;
  }
  const TeacherProfConfig* title = TeacherProfessionalCtrl::Instance().TpcGlobal();
  // The limit itself is already refused: with a limit of 10, a teacher at level 9 may rise and one
  // at level 10 may not. Without a title there is no such limit.
  if (title && row->Level >= NodeExtensions::ToInt(title->PLimitTeacherLevel, INT_MAX)) {
    result = LevelUpResult::Fail_GlobalLvLimit;
    return false;
  }
  if (CheckLvUpCdRemain(data) > 0) {
    result = LevelUpResult::Fail_CD;
    return false;
  }
  const int cost = NodeExtensions::ToInt(row->Consume, 0);
  auto& economy = PlayerDataCtrl::Instance();
  if (row->_ConsumeType == LevelUpConsumeType::PreparePoint) {
    // The balance is compared first, so ReleasePreparePoint runs only when the cost is covered and
    // withConsume is set; a dry run spends nothing. A balance of 50 covers a cost of 50. Stars
    // work the same way below, and a row with any other consume type costs nothing.
    if (cost > economy.GetPreparePoint() || (withConsume && !economy.ReleasePreparePoint(cost))) {
      result = LevelUpResult::Fail_PayPreparePoint;
      return false;
    }
  } else if (row->_ConsumeType == LevelUpConsumeType::StarPoint) {
    if (cost > economy.GetStar() || (withConsume && !economy.ReleaseStarPoint(cost))) {
      result = LevelUpResult::Fail_PayStarPoint;
      return false;
    }
  }
  result = LevelUpResult::Suc;
  return true;
}

LevelUpResult TeacherCharacterCtrl::TryLevelUp(const std::string& tID) {
  LevelUpResult result = LevelUpResult::Error;
  // Passing true means the cost is already spent when this returns true, so nothing between here
  // and LevelUp may bail out.
  if (!SimulateLevelUpResult(tID, true, result)) return result;
  TeacherCharacterData& data = FindState(tID);
  // Read before LevelUp changes the record, because the event reports the level the teacher came
  // from.
  int previous = data.Lv;
  data.LevelUp(Now());
  // Both documents are saved before the event, so the payment and the new level are handed over
  // for saving together, ahead of any listener.
  LocalDataCtrl::Instance().SavePlayerData();
  LocalDataCtrl::Instance().SavePlayState();
  OnTeacherLevelUpArgs args(previous, tID);
  EventCentre::Broadcast(GameEventType::OnTeacherLevelUp, args);
  return result;
}

std::string TeacherCharacterCtrl::MessageIdOf(LevelUpResult result) {
  switch (result) {
    case LevelUpResult::Error:
      return "Msg_TeacherLevelUpFail_UnknownError";
    case LevelUpResult::Fail_GlobalLvLimit:
      return "Msg_TeacherLevelUpFail_ProfessionalLimited";
    case LevelUpResult::Fail_SelfLvLimit:
      return "Msg_TeacherLevelUpFail_LevelMax";
    case LevelUpResult::Fail_PayStarPoint:
      return "Msg_TeacherLevelUpFail_PayStarFail";
    case LevelUpResult::Fail_PayPreparePoint:
      return "Msg_TeacherLevelUpFail_PayPreparePointFail";
    case LevelUpResult::Fail_Locked:
      return "Msg_TeacherLevelUpFail_Locked";
    case LevelUpResult::Fail_CD:
      return "Msg_TeacherLevelUpFail_LevelUpCD";
    case LevelUpResult::Suc:
      return "Msg_TeacherLevelUp_Suc";
  }
  // Reached only by a value outside the listed results; ShowMessageWithResult takes the empty id
  // as a sign to log instead of showing a toast.
  return {};
}

void TeacherCharacterCtrl::ShowMessageWithResult(LevelUpResult result) const {
  std::string id = MessageIdOf(result);
  if (id.empty()) {
    spdlog::warn("{} 未实现Message", EnumName(result));
    return;
  }
  school::ToastCenter(school::Lang(id));
}

int TeacherCharacterCtrl::GetLevelUpCD(const std::string& tID) {
  // The wait is read at the current level, so after a rise from 2 to 3 it is the level 3 row that
  // sets it.
  const TeacherLevelData* row = GetTeacherLevelData(tID);
  return row ? NodeExtensions::ToInt(row->LevelUpCD, kDefaultLevelUpCD) : kDefaultLevelUpCD;
}

int TeacherCharacterCtrl::CheckLvUpCdRemain(TeacherCharacterData& data) {
  if (data.LastLevelUpTimestamp < 1) return 0;
  // Released seconds shorten the wait. With the last level-up at 1000, a cool-down of 300, 50
  // released and now at 1100, 150 seconds remain; once the sum turns negative the result is 0. A
  // stamp below 1 means no wait at all.
  int64_t remain = static_cast<int64_t>(data.LastLevelUpTimestamp) + GetLevelUpCD(data.ID) -
                   data.ReleaseLevelUpTime - Now();
  return static_cast<int>(std::clamp<int64_t>(remain, 0, INT_MAX));
}

int TeacherCharacterCtrl::CheckLvUpCdRemain(const std::string& tID) {
  return CheckLvUpCdRemain(FindState(tID));
}

bool TeacherCharacterCtrl::GetPassTimeFromLevelUp(const std::string& tID, int& passTime) {
  passTime = 0;
  TeacherCharacterData& data = FindState(tID);
  if (data.LastLevelUpTimestamp <= 0) return false;
  // The counterpart of CheckLvUpCdRemain: the same numbers give 1100 + 50 - 1000 = 150 seconds
  // passed, which with the 150 remaining makes up the cool-down of 300.
  int64_t pass = static_cast<int64_t>(Now()) + data.ReleaseLevelUpTime - data.LastLevelUpTimestamp;
  passTime = static_cast<int>(std::clamp<int64_t>(pass, 0, INT_MAX));
  return true;
}

bool TeacherCharacterCtrl::GetLargestLevelUpCd(int& largestSecond) {
  largestSecond = 0;
  for (const std::string& id : _TeachersInstanceID)
    largestSecond = std::max(largestSecond, CheckLvUpCdRemain(id));
  return largestSecond > 0;
}

bool TeacherCharacterCtrl::GetMinLevelUpCd(int& minSecond) {
  // On false minSecond is left at INT_MAX, so callers must test the result before using or showing
  // the number.
  minSecond = INT_MAX;
  bool found = false;
  for (const std::string& id : _TeachersInstanceID) {
    int remain = CheckLvUpCdRemain(id);
    if (remain > 0 && remain < minSecond) {
      minSecond = remain;
      found = true;
    }
  }
  return found;
}

void TeacherCharacterCtrl::RewardClearLvUpCd(const std::string& teacherID,
                                             const std::function<void()>& callBack) {
  AdPlayManager::Instance().PlayReward(
      [id = teacherID, callBack] {
        TeacherCharacterCtrl::Instance().FindState(id).ClearLvupCd();
        LocalDataCtrl::Instance().SavePlayState();
        if (callBack) callBack();
      },
      PlayRewardArgs("GA.1001.EventValue.1017"));
}

// ---- unlocking

bool TeacherCharacterCtrl::UnlockCharacter(const std::string& teacherID) {
  TeacherCharacterData& data = FindState(teacherID);
  // Refusing a teacher already at 0 or above keeps it from falling back to level 0 and from being
  // queued for the pop-up again.
  if (data.Lv >= 0) return false;
  data.Lv = 0;
  // Only the id is queued here; the window opens when CheckUnmakesurePop is next called.
  _UncheckedNewCharacterID.push_back(teacherID);
  OnTeacherUnlockedArgs args(teacherID);
  EventCentre::Broadcast(GameEventType::OnTeacherUnlocked, args);
  LocalDataCtrl::Instance().SavePlayState();
  return true;
}

void TeacherCharacterCtrl::OnCompleteRiddle(OnCompleteRiddleGameArgs& args) {
  const TeacherCharacterConfigs* configs = _Config();
  if (!configs) return;
  for (const TeacherCharacterConfig& row : configs->teacherCharacterConfigs) {
    if (NodeExtensions::ToInt(row.UnlockType, 0) != static_cast<int>(TeacherUnlockType::Level)) continue;
    // The level id is the unlock value plus 1000 written as text: a value of 5 matches "1005". The
    // sum is 64-bit so that a large value cannot overflow.
    if (std::to_string(static_cast<int64_t>(NodeExtensions::ToInt(row.UnlockValue, 0)) + 1000) !=
        args.LevelID)
      continue;
    // An unlocked teacher is passed over rather than ending the search, so if two teachers share a
    // level, clearing it again unlocks the second.
    if (FindState(row.ID).Lv >= 0) continue;
    if (UnlockCharacter(row.ID)) LocalDataCtrl::Instance().SavePlayState();
    return;  // one teacher per cleared level
  }
}

void TeacherCharacterCtrl::CheckUnmakesurePop() {
  while (!_UncheckedNewCharacterID.empty()) {
    std::string id = _UncheckedNewCharacterID.front();
    // The id leaves the queue before its window is opened, so the loop comes to an end and each
    // entry opens one window. The lambda keeps its own copy, since the window may be created
    // later.
    _UncheckedNewCharacterID.pop_front();
    PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_NewTeacherUnlock,
                                            ExcuteOnPopCreate::Lambda([id](PopWindowBase* pop) {
                                              if (auto* view = dynamic_cast<Pop_NewTeacherUnlock*>(pop))
                                                view->SetStyle(id);
                                            }));
  }
}

void TeacherCharacterCtrl::CharacterSupply() {
  // Catches up on teachers that are still locked although their riddle level has been cleared.
  // Unlike OnCompleteRiddle it may unlock several in one call.
  if (!school::DocumentsReady()) return;
  int64_t total = 0;
  for (const std::string& id : _TeachersInstanceID) {
    const TeacherCharacterConfig* row = FindConfig(id);
    if (!row || NodeExtensions::ToInt(row->UnlockType, 0) != static_cast<int>(TeacherUnlockType::Level))
      continue;
    std::string level =
        std::to_string(static_cast<int64_t>(NodeExtensions::ToInt(row->UnlockValue, 0)) + 1000);
    RiddleLevelState* riddle = RiddleCtrl::Instance().FindRiddlePlayState(level);
    // An unlocked teacher is skipped, so running this again pays no second compensation.
    if (!riddle || riddle->ClearCount <= 0 || FindState(id).Lv >= 0) continue;
    UnlockCharacter(id);
    // A negative compensation counts as 0, so one row cannot eat into another's.
    total += std::max(0, NodeExtensions::ToInt(row->SupplyCompensation, 0));
  }
  // Teachers without compensation have still been unlocked above; only the payment and the toast
  // are left out. Otherwise there is one payment for all: 20 and 30 give a single toast for 50.
  if (total < 1) return;
  int points = static_cast<int>(std::min<int64_t>(total, INT_MAX));
  PlayerDataCtrl::Instance().AppenPreparePoint(points, true);
  school::ToastCenter(
      school::LangFormat("Msg_TeacherSupplyCompensation_PreparePoint_Format1",
                         {FormatIndexed("[{0}]+{1}", {"PreparePoint", std::to_string(points)})}));
}

bool TeacherCharacterCtrl::CheckLevelCanUnlock(const std::string& levelID, std::string& teacherID) {
  // Applies the same level test as OnCompleteRiddle but unlocks nobody: it names the first teacher
  // in the list who is still locked for this level, and leaves teacherID empty when there is none.
  teacherID.clear();
  if (!school::DocumentsReady()) return false;
  for (const std::string& id : _TeachersInstanceID) {
    const TeacherCharacterConfig* row = FindConfig(id);
    if (!row || NodeExtensions::ToInt(row->UnlockType, 0) != static_cast<int>(TeacherUnlockType::Level))
      continue;
    if (std::to_string(static_cast<int64_t>(NodeExtensions::ToInt(row->UnlockValue, 0)) + 1000) != levelID)
      continue;
    if (FindState(id).Lv >= 0) continue;
    teacherID = id;
    return true;
  }
  return false;
}

// ---- time machine

bool TeacherCharacterCtrl::CheckTimeMachineCDFinish(int& cd) {
  int32_t remain = 0;
  bool finished = _State().CheckTimeMachineCDFinish(Now(), remain);
  cd = remain;
  return finished;
}

bool TeacherCharacterCtrl::CanUseMachine(bool showMessage) {
  int cd = 0;
  // Refusal during the cool-down is silent even with showMessage; the toast is kept for the case
  // where no teacher is preparing.
  if (!CheckTimeMachineCDFinish(cd)) return false;
  for (const std::string& id : _TeachersInstanceID)
    if (IsPreparing(id)) return true;
  if (showMessage) school::ToastCenter(school::Lang("Msg_TimeMachine_UseFail_TeacherNoPrepare"));
  return false;
}

bool TeacherCharacterCtrl::UseTimeMachine() {
  int cd = 0;
  // Checks the cool-down alone. CanUseMachine also asks whether anyone is preparing, so call it
  // first, or a use may be spent on idle teachers.
  if (!CheckTimeMachineCDFinish(cd)) return false;
  _State().TimeMachineSkillFinishCDStamp = Now() + kTimeMachineCD;
  // Goes through the whole list without asking who is busy, since ClearPrepareCD leaves an idle
  // teacher unchanged. Each finished preparation raises its own OnPrepareComplete, by which time
  // the new cool-down is already set.
  for (const std::string& id : _TeachersInstanceID) ClearPrepareCD(id);
  return true;
}

}  // namespace chalk
