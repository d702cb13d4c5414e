#pragma once
// The school master: a span of working seconds (bought with rewarded ads, or without end once the permanent
// master is bought and switched on) during which every free teacher starts preparing and every running
// preparation and level-up cool-down advances one extra second per second. The time runs down each second and
// by the time the app spent in the background.

#include <string>

#include "core/base/BaseCtrl.h"
#include "core/routines/StepRoutine.h"
#include "core/saves/FeatureStates.h"

namespace chalk {

class OnAppPauseArgs;

class SchoolMasterCtrl : public BaseCtrl<SchoolMasterCtrl> {
 public:
  static constexpr int kLimitSeconds = 3600;

  void Initialize() override;
  void OnGameStart() override;

  bool _IsSchoolMasterWorking = false;
  static SchoolMasterState& _State();

  int GetCountDown() const;
  bool StillWork() const { return GetCountDown() > 0; }
  int GetRewardAddMasterDuration() const;
  bool CanAddWorkTime(int willAdd) const;
  static int LimitSchoolMasterTime() { return kLimitSeconds; }
  void AddWorkdTime(int append);
  void MsgAddWorkTimeLimited() const;
  // Stores the player's switch for the permanent master and announces it.
  void SetEternalActive(bool value);

  void PerSecond();
  void CheckState();
  void ReleaseTimeFromFocus();

 private:
  void StartWork();
  void FinishWork();
  void DoOnWorking_Persecond();
  void OnAppPause(OnAppPauseArgs& args);
  StepRoutine IWaitSyncServerTime();
  bool releasedOnce_ = false;
  int32_t releasedLose_ = 0;
};

}  // namespace chalk
