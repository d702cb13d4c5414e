#pragma once
// Daily missions: every day the mission that asks for all the others (1001) plus up to six kinds drawn at
// random from those whose feature is open. Each kind counts one kind of game event; a reached mission is
// claimed in the missions pop-up for stamina and star points, doubled by an ad where its row allows.
// Progress and today's list live in the play state and start afresh on each new local day.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "progression/mission/DailyMissionConfigs.h"
#include "progression/mission/DailyMissionState.h"

namespace chalk {

class IDailyMissionInfo {
 public:
  virtual ~IDailyMissionInfo() = default;
  virtual int GetMissionConfigID() const = 0;
  virtual void Init() = 0;
  virtual void SetComplete() = 0;
  virtual bool IsConditionToActive() const = 0;
};

class BaseDailyMissionInfo : public IDailyMissionInfo {
 public:
  bool _Inited = false;  // its event is subscribed
  // The first time only: subscribes the counted events.
  void Init() override;
  // The claim: refused with a toast before the need is met or when claimed already.
  void SetComplete() override;
  bool IsConditionToActive() const override { return true; }
  virtual int _NeedValue() const;
  virtual void ResetLocalMissionState();
  virtual bool CheckMissionProgress() const;
  virtual void AdProgress();
  virtual void SetProgress(int count);
  DailyMissionDataBasic& _MissionProgress() const;
  const DailyMissionConfig* _Config() const;

 protected:
  virtual void InitInfo() = 0;
};

class DailyMissionCtrl : public BaseCtrl<DailyMissionCtrl> {
 public:
  void Initialize() override {}
  void OnGameStart() override;

  DailyMissionState& _DailyMissionState() const;
  const DailyMissionConfigs* _DailyMissionConfigs() const;
  const DailyMissionConfig* GetConfig(int id) const;
  BaseDailyMissionInfo* GetMissionInfo(int id) const { return FindMissionClass(std::to_string(id)); }
  BaseDailyMissionInfo* FindMissionClass(const std::string& missionID) const;

  void InitMission();
  bool CheckMissionIfReset();
  void ReGenerationMissionID();
  void ResetAllMissions();
  std::vector<std::string> GenNewMissionsByRandom();
  void GenNowMissionsByID();
  void GenNowMissionsByID(std::vector<std::string>& missionIDs);

  void OnMissionComplete(OnMissionCompleteArgs& args);
  void OnPassDayInGame();
  void OnPerSecond();
  // Pays a claimed mission's bonus, doubled when asked.
  static void Payout(const DailyMissionConfig& row, bool isDouble);

  // Today's missions, in order (1001 first). Replaced at each draw: never keep it.
  const std::vector<BaseDailyMissionInfo*>& _ExcutingDailyMissions() const { return executing_; }
  bool IsTodayMission(const BaseDailyMissionInfo* info) const;
  bool _MissionIsInited = false;

 private:
  void RedrawToday();
  std::map<std::string, std::unique_ptr<BaseDailyMissionInfo>> _DailyMissionsPool;
  std::vector<BaseDailyMissionInfo*> executing_;
  bool started_ = false;
};

}  // namespace chalk
