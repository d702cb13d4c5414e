#pragma once
// The one place where the player's five currencies change: learn points (a decimal number text), heart
// points, star points, prepare points and keys. Each change raises its game event, refuses to make a currency
// negative where the rules say so, and can show a toast with the currency's icon. Also: offline income, the
// reward entries of config tables, and taking the time spent away off the class committee's patrol.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/routines/StepRoutine.h"

namespace chalk {

class PlayerData;
class PlayState;
class OnAppPauseArgs;

// A reward entry of a config table.
class IAwardConfig {
 public:
  virtual ~IAwardConfig() = default;
  virtual std::string GetAwardType() const = 0;
  virtual std::string GetAwardValue() const = 0;
};

class PlayerDataCtrl : public BaseCtrl<PlayerDataCtrl> {
 public:
  void Initialize() override {}
  // Listens for resumes and takes the time away off the committee once the clock is synced.
  void OnGameStart() override;

  PlayerData& _PlayerData() const;
  PlayState& _PlayState() const;
  std::string LearnPoint() const;
  int HeartPoint() const;
  int GetStar() const;
  int GetPreparePoint() const;
  int GetKeyCount() const;

  bool AppendLearnPoint(const std::string& appendValue, bool showMessage);
  bool AppendHp(int valueChange, bool showNotice);
  bool AppendHp(int valueChange) { return AppendHp(valueChange, true); }
  bool ReleaseHP(int valueChange, bool showNotice);
  bool ChangeHp(int newValue);
  bool AppendStarPoint(int appendValue) { return AppendStarPoint(appendValue, true); }
  bool AppendStarPoint(int appendValue, bool showMessage);
  bool ChangeStarPoint(int value, bool append, bool ShowMessage);
  bool ReleaseStarPoint(int release);
  bool AppenPreparePoint(int value, bool showMessage) { return ChangePreparePoint(value, true, showMessage); }
  bool ChangePreparePoint(int value, bool append, bool ShowMessage);
  bool ReleasePreparePoint(int release);
  bool AddKey(int appendCount, bool ShowMessage);
  bool ReleaseKey(int releaseCount, bool ShowMessage);
  // Saves the player's document now (learn points, keys and spending wait for this).
  bool SavePlayerData();

  bool GetAward(const IAwardConfig& config);
  bool GetAwards(const std::vector<const IAwardConfig*>& configs);

  void RecordOffLineTime();
  int64_t GetOutLineTimeSecond() const;
  bool IsFullOutLineBonus() const;
  bool GetOfflineMinus(int& offLineMinu) const;
  void CheckOfflineBonus();
  std::string GetOffLineBonusValue(int offLineMinu) const;
  void GetOfflineBonus(const std::string& basicBonus, float bonusScale);
  void ReleaseTimeByFocus();
  // Waits for the synced clock, stamps the return and takes the time away off the committee, once a launch.
  StepRoutine WaitForTimeSync();

 private:
  void OnAppPause(OnAppPauseArgs& args);
  // The leaving stamp last taken off the committee: the same absence is never taken twice.
  bool releasedOnce_ = false;
  int32_t releasedLose_ = -1;
};

}  // namespace chalk
