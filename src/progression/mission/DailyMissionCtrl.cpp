/*
 * Runs the daily missions from draw to payout. Once the server time is synced, InitMission builds
 * the pool of mission objects, draws a list if the day is new or the list is empty, and points
 * executing_ at today's missions. Counted events reach SetProgress, which stores, saves and
 * announces the count; a claim goes through SetComplete, whose event leads to the payout here and
 * to the recount of mission 1001. Two handlers watch for a new day and redraw. Progress lives in
 * DailyMissionState, while the mission objects hold only their subscription flag.
 */
#include "progression/mission/DailyMissionCtrl.h"

#include <algorithm>

#include "core/configs/LocalConfigsCtrl.h"
#include "core/economy/PlayerDataCtrl.h"
#include "core/routines/CoroutineManager.h"
#include "core/routines/StepRoutine.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "core/utils/NodeExtensions.h"
#include "progression/mission/DailyMissionKinds.h"
#include "progression/mission/Pop_Mission.h"
#include "progression/redpoint/RedPointManager.h"
#include "school/common/School.h"
#include "sdk/tools/Tools.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

// ---- rows and state

int DailyMissionConfig::BonusHP_Int() const { return NodeExtensions::ToInt(BonusHP, 0); }
int DailyMissionConfig::BonusStar_Int() const { return NodeExtensions::ToInt(BonusStar, 0); }
int DailyMissionConfig::NeedValue_Int() const { return NodeExtensions::ToInt(NeedValue, 0); }

// The records themselves are not copied but rebuilt from the copied _Datas list, which holds what
// OnBeforeSerialize last wrote there.
DailyMissionState& DailyMissionState::operator=(const DailyMissionState& other) {
  LastTimeStampRecorded = other.LastTimeStampRecorded;
  _Datas = other._Datas;
  _TodayMissionsID = other._TodayMissionsID;
  OnAfterDeserialize();
  return *this;
}

// Creates a zero record for an id not seen today. Each record has its own allocation, so the
// reference survives later additions, but not OnPassDay or a deserialisation, which drop all
// records.
DailyMissionDataBasic& DailyMissionState::Get(int id) {
  for (auto& record : _DatasDic)
    if (record->ID == id) return *record;
  auto made = std::make_unique<DailyMissionDataBasic>();
  made->ID = id;
  _DatasDic.push_back(std::move(made));
  return *_DatasDic.back();
}

// More than a question: on a new day it also stamps the current time and wipes the state. It
// therefore answers true once per day, and the caller that gets true must draw new missions, since
// the list is now empty.
bool DailyMissionState::CheckPassDay() {
  // A stamp dated after today (the clock went back) counts as today.
  if (LastTimeStampRecorded == 0 || TimeHelp::GetStampDay(LastTimeStampRecorded) < TimeHelp::GetStampDay()) {
    OnPassDay();
    return true;
  }
  return false;
}

void DailyMissionState::OnPassDay() {
  LastTimeStampRecorded = TimeHelp::NowTimeStampTicks();
  _DatasDic.clear();
  _Datas.clear();
  _TodayMissionsID.clear();
}

void DailyMissionState::OnBeforeSerialize() {
  _Datas.clear();
  for (const auto& record : _DatasDic) _Datas.push_back(*record);
}

void DailyMissionState::OnAfterDeserialize() {
  _DatasDic.clear();
  for (const DailyMissionDataBasic& read : _Datas) {
    bool seen =
        std::any_of(_DatasDic.begin(), _DatasDic.end(), [&](const auto& r) { return r->ID == read.ID; });
    if (seen)
      spdlog::warn("Convert Warning:转换List时遇到重复数据 ,ID = {}", read.ID);
    else
      _DatasDic.push_back(std::make_unique<DailyMissionDataBasic>(read));
  }
}

// ---- one mission

void BaseDailyMissionInfo::Init() {
  // The pooled objects are used again at later draws, and GenNowMissionsByID calls Init each time.
  // Without this flag a mission drawn on two days would be subscribed twice and count each event
  // double.
  if (_Inited) return;
  _Inited = true;
  InitInfo();
}

DailyMissionDataBasic& BaseDailyMissionInfo::_MissionProgress() const {
  return DailyMissionCtrl::Instance()._DailyMissionState().Get(GetMissionConfigID());
}

const DailyMissionConfig* BaseDailyMissionInfo::_Config() const {
  return DailyMissionCtrl::Instance().GetConfig(GetMissionConfigID());
}

// Without a row the need is 0, so the progress check passes at a count of 0.
int BaseDailyMissionInfo::_NeedValue() const {
  const DailyMissionConfig* row = _Config();
  return row ? row->NeedValue_Int() : 0;
}

// Goes through Get, so it also creates the record when the day change has just removed it.
void BaseDailyMissionInfo::ResetLocalMissionState() {
  DailyMissionDataBasic& record = _MissionProgress();
  record.CurrentCount = 0;
  record.IsComplete = false;
}

bool BaseDailyMissionInfo::CheckMissionProgress() const {
  return _MissionProgress().CurrentCount >= _NeedValue();
}

void BaseDailyMissionInfo::AdProgress() { SetProgress(_MissionProgress().CurrentCount + 1); }

// The count is not capped at the need, and each change saves the play state. The event goes out
// last, so listeners read the new count.
void BaseDailyMissionInfo::SetProgress(int count) {
  _MissionProgress().CurrentCount = count;
  LocalDataCtrl::Instance().SavePlayState();
  EventCentre::Broadcast(GameEventType::OnMissionProgressUpdate, OnMissionProgressUpdateArgs(this));
}

void BaseDailyMissionInfo::SetComplete() {
  // This call is virtual: some kinds also pass without the count, and 1001 supplies its own need.
  if (!CheckMissionProgress()) {
    school::ToastCenter(school::Lang("任务尚未完成"));
    return;
  }
  DailyMissionDataBasic& record = _MissionProgress();
  if (record.IsComplete) {
    school::ToastCenter(school::Lang("任务已经完成"));
    return;
  }
  // Must be set before the broadcast, because mission 1001 answers the event by counting these
  // flags; set later, the current claim would be missing from its total. That recount ends in
  // SetProgress, which saves the play state.
  record.IsComplete = true;
  EventCentre::Broadcast(GameEventType::OnMissionComplete, OnMissionCompleteArgs(this));
}

// ---- the controller

DailyMissionState& DailyMissionCtrl::_DailyMissionState() const {
  return LocalDataCtrl::Instance()._PlayState->DailyMissionState;
}

const DailyMissionConfigs* DailyMissionCtrl::_DailyMissionConfigs() const {
  auto* configs = LocalConfigsCtrl::Existing();
  return configs ? configs->_DailyMissionConfigs.get() : nullptr;
}

const DailyMissionConfig* DailyMissionCtrl::GetConfig(int id) const {
  const DailyMissionConfigs* table = _DailyMissionConfigs();
  if (!table) return nullptr;
  // Row ids are texts, so the number is turned into one and matched exactly: 1002 finds "1002" but
  // not "01002".
  const std::string key = std::to_string(id);
  for (const DailyMissionConfig& row : table->dailyMissionConfigs)
    if (row.ID == key) return &row;
  return nullptr;
}

BaseDailyMissionInfo* DailyMissionCtrl::FindMissionClass(const std::string& missionID) const {
  auto found = _DailyMissionsPool.find(missionID);
  return found == _DailyMissionsPool.end() ? nullptr : found->second.get();
}

bool DailyMissionCtrl::IsTodayMission(const BaseDailyMissionInfo* info) const {
  return std::find(executing_.begin(), executing_.end(), info) != executing_.end();
}

namespace {
// The draw depends on the current day, so it waits for the synced server time. Until InitMission
// has run, _MissionIsInited keeps both day handlers idle.
StepRoutine WaitServerTimeSync() {
  co_await WaitUntil{[] { return TimeHelp::Instance().IsServerTimeSynced(); }};
  DailyMissionCtrl::Instance().InitMission();
}
}  // namespace

void DailyMissionCtrl::OnGameStart() {
  // A second run would add the listeners again, and each claim would then be paid twice.
  if (started_) return;
  started_ = true;
  // Added before the missions' own listeners, so the payout runs before mission 1001 recounts.
  EventCentre::AddListener<OnMissionCompleteArgs>(
      GameEventType::OnMissionComplete,
      CallBack<OnMissionCompleteArgs>(this, &DailyMissionCtrl::OnMissionComplete));
  EventCentre::AddListener(GameEventType::OnPassDayInGame_NoArgs,
                           CallBack<>(this, &DailyMissionCtrl::OnPassDayInGame));
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &DailyMissionCtrl::OnPerSecond));
  // The object's address and a random number make it unlikely that the key matches another
  // coroutine's.
  const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "IWaitServerTimeSync" +
                          std::to_string(L_SDK::Tools::RandomIndex(1 << 30));
  CoroutineManager::Instance().AddCoroutine(key, WaitServerTimeSync());
}

void DailyMissionCtrl::InitMission() {
  // Built once only: event callbacks and executing_ hold raw pointers to these objects, so they
  // must not be replaced.
  if (_DailyMissionsPool.empty())
    for (auto& kind : DailyMissionKinds::MakeAll()) {
      // The id is read before the move, which leaves kind empty.
      std::string id = std::to_string(kind->GetMissionConfigID());
      _DailyMissionsPool.emplace(id, std::move(kind));
    }
  if (CheckMissionIfReset()) ReGenerationMissionID();
  GenNowMissionsByID();
  _MissionIsInited = true;
}

bool DailyMissionCtrl::CheckMissionIfReset() {
  DailyMissionState& state = _DailyMissionState();
  // Called on its own line so that the state is already wiped when the list is tested. A list that
  // is empty on an unchanged day also leads to a draw.
  bool passed = state.CheckPassDay();
  return passed || state._TodayMissionsID.empty();
}

void DailyMissionCtrl::ReGenerationMissionID() {
  ResetAllMissions();
  _DailyMissionState()._TodayMissionsID = GenNewMissionsByRandom();
  LocalDataCtrl::Instance().SavePlayState();
}

void DailyMissionCtrl::ResetAllMissions() {
  // Yesterday's claim notices can no longer be cleared by any row: mark them seen, save and tell the badges.
  RedPointManager::Instance().CheckAll(RedPointType::MissionComplete);
  // Covers the whole pool, not just the old list, so whichever kinds are drawn next start
  // unclaimed at 0.
  for (auto& [id, mission] : _DailyMissionsPool) mission->ResetLocalMissionState();
}

// Mission 1001 is put first and kept out of the draw. Up to six others are picked and removed from
// the candidates, so none appears twice: 9 open kinds give 7 entries, 3 open kinds give 4.
std::vector<std::string> DailyMissionCtrl::GenNewMissionsByRandom() {
  std::vector<BaseDailyMissionInfo*> candidates;
  for (auto& [id, mission] : _DailyMissionsPool)
    if (id != "1001" && mission->IsConditionToActive()) candidates.push_back(mission.get());
  std::vector<std::string> result{"1001"};
  for (int i = 0; i < 6 && !candidates.empty(); ++i) {
    int at = school::RandomInt(0, static_cast<int>(candidates.size()));
    result.push_back(std::to_string(candidates[at]->GetMissionConfigID()));
    candidates.erase(candidates.begin() + at);
  }
  return result;
}

void DailyMissionCtrl::GenNowMissionsByID() { GenNowMissionsByID(_DailyMissionState()._TodayMissionsID); }

// Takes the state's own list by reference, so a 1001 added here is saved with it. The conditions
// to be active are not asked again: a mission drawn earlier today stays after a restart. An id
// without a mission object is skipped but remains in the list.
void DailyMissionCtrl::GenNowMissionsByID(std::vector<std::string>& missionIDs) {
  if (missionIDs.empty()) return;
  executing_.clear();
  if (std::find(missionIDs.begin(), missionIDs.end(), "1001") == missionIDs.end())
    missionIDs.push_back("1001");
  for (const std::string& id : missionIDs) {
    BaseDailyMissionInfo* mission = FindMissionClass(id);
    if (!mission) continue;
    executing_.push_back(mission);
    mission->Init();
  }
  LocalDataCtrl::Instance().SavePlayState();
}

void DailyMissionCtrl::RedrawToday() {
  ReGenerationMissionID();
  GenNowMissionsByID();
}

// The day event comes when the game core's own stamp passes, which need not be the local midnight; the
// missions redraw only when their own day check says a new local day began, and ask it every second too.
void DailyMissionCtrl::OnPassDayInGame() {
  if (!_MissionIsInited) return;
  // Whichever of the two handlers first sees the new day consumes it; the other then gets false,
  // so there is one redraw.
  if (_DailyMissionState().CheckPassDay()) RedrawToday();
}

void DailyMissionCtrl::OnPerSecond() {
  if (!_MissionIsInited) return;
  if (_DailyMissionState().CheckPassDay()) RedrawToday();
}

// Only amounts above zero are paid and named: a row with 5 stamina and 0 stars, doubled, pays 10
// and shows "[HeartPoint]+10". With both at 0 there is no toast.
void DailyMissionCtrl::Payout(const DailyMissionConfig& row, bool isDouble) {
  const int m = isDouble ? 2 : 1;
  const int hp = m * row.BonusHP_Int();
  const int star = m * row.BonusStar_Int();
  std::string toast;
  if (hp > 0) {
    PlayerDataCtrl::Instance().AppendHp(hp, true);
    toast += "[HeartPoint]+" + std::to_string(hp);
  }
  if (star > 0) {
    PlayerDataCtrl::Instance().AppendStarPoint(star, true);
    toast += "[StarPoint]+" + std::to_string(star);
  }
  if (!toast.empty()) school::ToastCenter(toast);
}

void DailyMissionCtrl::OnMissionComplete(OnMissionCompleteArgs& args) {
  if (!args._Info) return;
  const DailyMissionConfig* row = args._Info->_Config();
  if (!row) return;
  if (!row->CanDouble_Bool()) {
    Payout(*row, false);
    return;
  }
  auto& pops = PopWindowManager::Instance();
  // For a row that may be doubled nothing is paid here if the window opens; the row is handed to
  // it instead. If it does not open, the single bonus is paid at once so the claim is not lost.
  if (auto* pop = pops.OpenWindow<Pop_MissionBonusDouble>(PopWindowName::Pop_MissionBonusDouble)) {
    pop->Offer(*row);
  } else {
    Payout(*row, false);
  }
  // Reached only for rows that may be doubled; after a plain payout the missions window stays
  // open.
  if (PopWindowBase* missions = pops.FindPop(PopWindowName::Pop_Mission); missions && missions->IsOpen)
    missions->Close();
}

}  // namespace chalk
