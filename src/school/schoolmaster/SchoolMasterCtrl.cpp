/*
 * Counts down the school master's remaining working seconds and, while some are left, pushes the
 * timers of the listed teachers forward. The remaining time lives in the save, and GetCountDown is
 * how the methods here read it. Both the per-second tick and a rewarded addition store a new total
 * and then call CheckState, which announces the start or end of work and runs one working step.
 * Time spent away is taken off separately, once the server clock is synced and the saved documents
 * are ready.
 */
#include "school/schoolmaster/SchoolMasterCtrl.h"

#include <algorithm>

#include "core/events/EventCentre.h"
#include "core/routines/CoroutineManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "school/common/School.h"
#include "school/teachers/TeacherCharacterCtrl.h"

namespace chalk {

SchoolMasterState& SchoolMasterCtrl::_State() { return school::Play().SchoolMasterState; }

void SchoolMasterCtrl::Initialize() {
  EventCentre::AddListener(GameEventType::PerSecond_NoArgs, CallBack<>(this, &SchoolMasterCtrl::PerSecond));
}

void SchoolMasterCtrl::OnGameStart() {
  EventCentre::AddListener<OnAppPauseArgs>(GameEventType::OnAppPause,
                                           CallBack<OnAppPauseArgs>(this, &SchoolMasterCtrl::OnAppPause));
  // The object's address makes the routine's name its own. ReleaseTimeFromFocus does nothing
  // before the clock is synced, so the absence before this launch is settled after this wait.
  CoroutineManager::Instance().AddCoroutine(
      std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "IWaitSyncServerTime", IWaitSyncServerTime());
}

StepRoutine SchoolMasterCtrl::IWaitSyncServerTime() {
  co_await WaitUntil{[] { return TimeHelp::Instance().IsServerTimeSynced(); }};
  ReleaseTimeFromFocus();
}

int SchoolMasterCtrl::GetCountDown() const {
  if (!school::DocumentsReady()) return 0;
  return _State()._TotalCountDown();
}

int SchoolMasterCtrl::GetRewardAddMasterDuration() const {
  return school::Config().SchoolMasterRewardDuration;
}

bool SchoolMasterCtrl::CanAddWorkTime(int willAdd) const {
  // Widened to 64 bits so the sum cannot overflow. The limit itself is excluded: with 1800 seconds
  // left, adding 1799 gives 3599 and passes, adding 1800 gives 3600 and is refused.
  return static_cast<int64_t>(willAdd) + GetCountDown() < kLimitSeconds;
}

void SchoolMasterCtrl::AddWorkdTime(int append) {
  if (!CanAddWorkTime(append)) return;
  _State().TotalCountDown = GetCountDown() + append;
  // Sent after the new total is stored, because the HUD button reads the countdown when it hears
  // this.
  EventCentre::Broadcast(GameEventType::SchoolMasterAddTime, SchoolMasterAddTimeArgs{});
  CheckState();
}

void SchoolMasterCtrl::MsgAddWorkTimeLimited() const {
  school::ToastCenter(school::Lang("Msg_AddSchoolMasterTime_TimeLimited"));
}

void SchoolMasterCtrl::SetEternalActive(bool value) {
  _State().SchoolMasterEternalActive = value;
  OnSchoolMasterEternalActiveToggleArgs args(value);
  EventCentre::Broadcast(GameEventType::OnSchoolMasterEternalActiveToggle, args);
}

void SchoolMasterCtrl::PerSecond() {
  if (!school::DocumentsReady()) return;
  _State().TotalCountDown = std::max(0, GetCountDown() - 1);
  CheckState();
}

void SchoolMasterCtrl::CheckState() {
  // With 1 second left the tick stores 0 and lands here, so that tick ends work without a working
  // step.
  if (GetCountDown() <= 0) {
    FinishWork();
    return;
  }
  StartWork();
  DoOnWorking_Persecond();
}

void SchoolMasterCtrl::StartWork() {
  if (_IsSchoolMasterWorking) return;
  _IsSchoolMasterWorking = true;
  EventCentre::Broadcast(GameEventType::SchoolMasterWorkStart, SchoolMasterWorkStartArgs{});
}

void SchoolMasterCtrl::FinishWork() {
  if (!_IsSchoolMasterWorking) return;
  _IsSchoolMasterWorking = false;
  EventCentre::Broadcast(GameEventType::SchoolMasterWorkEnd, SchoolMasterWorkEndArgs{});
}

void SchoolMasterCtrl::DoOnWorking_Persecond() {
  auto& teachers = TeacherCharacterCtrl::Instance();
  for (const std::string& id : TeacherCharacterCtrl::_TeachersInstanceID) {
    teachers.StartPrepare(id, false, false);
    TeacherCharacterData& data = teachers.FindState(id);
    ++data.ReleaseLevelUpTime;
    if (data.HasHanding()) ++data.HandingPrepareInfos.CurPrepareReleaseTime;
  }
}

void SchoolMasterCtrl::OnAppPause(OnAppPauseArgs& args) {
  if (!args.isPause) ReleaseTimeFromFocus();
}

void SchoolMasterCtrl::ReleaseTimeFromFocus() {
  if (!TimeHelp::Instance().IsServerTimeSynced() || !school::DocumentsReady()) return;
  PlayerData& player = school::Player();
  // One absence is taken off once: a resume whose pause stamped nothing (an ad plays, or the clock was not
  // synced yet) finds the same leaving stamp and takes nothing off again.
  const bool alreadyTaken = releasedOnce_ && player.lastFocusLoseTimestamp == releasedLose_;
  const int64_t away = alreadyTaken ? 0 : player.GetLeaveGameTime();
  // Without this flag, a first call whose leaving stamp is 0 would match the initial 0 of
  // releasedLose_ and count as already taken.
  releasedOnce_ = true;
  releasedLose_ = player.lastFocusLoseTimestamp;
  // An absence longer than the remaining time stops at 0: 500 left and 120 away gives 380, 900
  // away gives 0. The next PerSecond then announces the end.
  _State().TotalCountDown = static_cast<int32_t>(std::max<int64_t>(0, GetCountDown() - away));
}

}  // namespace chalk
