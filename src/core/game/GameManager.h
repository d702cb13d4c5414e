#pragma once
// The game's root component and entry point. Its creation runs the start-up in a fixed order (SDK and
// services, the store-review flag, the wait for all bundles, every controller and manager,
// OnModulesInited_NoArgs); then it drives the main loop: the per-frame event, the per-second event, the day
// change, pause and resume stamps, and saving at quit.

#include <cstdint>
#include <string>

#include "core/routines/StepRoutine.h"
#include "engine/core/Component.h"

namespace chalk {

class WindowBase;

class GameManager : public Component {
 public:
  static GameManager* Existing() { return instance_.Get(); }
  static GameManager& Instance() { return *instance_.Get(); }
  // False until the start-up finished; still false inside the listeners of OnModulesInited_NoArgs.
  static inline bool IsGameStart = false;

  bool multiTouchEnabled = true;
  bool isTapTapCheck = false;
  int64_t _WillPassDayTimestamp = 0;
  // The review channel's three-letter code (a build setting; the settings' "review.channel" replaces it).
  std::string reviewChannelCode = "HXR";

  FIELDS(multiTouchEnabled)

  // The instance is set as the object is made; the start-up runs when it first wakes.
  GameManager() { instance_ = this; }
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool isPause) override;
  void OnApplicationQuit() override;

  void InitAuthic();
  void ShowLogo();
  void ReqIsCheck();
  // The review-setting reply, on the main thread.
  void OnReviewReply(bool ok, const std::string& text);
  StepRoutine WaitForLoadAllBundles();
  void Init();
  void RegisterSpEventAtFirst();
  void RegisterEvent();
  void CheckLoadIfAnyError();

  void PerSecond();
  void CheckPassdayGlobal();
  bool SyncPassDayTimestamp();
  void SubfuncCheckPassDay();
  void RecordFocusResumeTimestamp(bool isPause);
  void OnClickNotification(int id);
  void OnRewardClosed();
  StepRoutine SchedulePop_SaveError();
  static int GetVersionCode();
  void ShowPrivacy() {}
  // The logo transition opens by itself (the logo screen); this returns no screen.
  WindowBase* OpenLogoTransition() { return nullptr; }

  // The start-up's own routines (the bundle wait), stepped by this component.
  StepRoutineRunner& Routines() { return routines_; }
  // True once the bundle loader reports every start-up bundle (a failed one counts as reported).
  static bool AllBundlesLoaded();

 private:
  static inline Ref<GameManager> instance_;
  StepRoutineRunner routines_;
  bool startFailed_ = false;
};

}  // namespace chalk
