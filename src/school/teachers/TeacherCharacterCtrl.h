#pragma once
// The six teachers: unlocking by riddle levels (and the supply that catches up on missed unlocks), recruiting
// and level-ups under cool-downs and the title's cap, timed preparations that store prepare points and bulbs
// until they are collected, and the time machine that finishes every running preparation at once.
//
// Time: stamps are Unix seconds of the game clock; the seconds that drinks, the school master and the time
// machine credit are counted as elapsed on top of the clock. Nothing runs while the clock is not synced.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/base/BaseCtrl.h"
#include "core/configs/FeatureConfigs.h"
#include "core/saves/FeatureStates.h"

namespace chalk {

class Sprite;
class OnCompleteRiddleGameArgs;
class OnTeacherStartPrepareArgs;
class OnPlayerPickUpBulbArgs;

CHALK_ENUM(LevelUpResult, Error = 0, Fail_GlobalLvLimit = 10, Fail_SelfLvLimit = 11, Fail_PayStarPoint = 12,
           Fail_PayPreparePoint = 13, Fail_Locked = 14, Fail_CD = 15, Suc = 100);

class TeacherCharacterCtrl : public BaseCtrl<TeacherCharacterCtrl> {
 public:
  static constexpr int kTimeMachineCD = 28800;
  static constexpr int kDefaultPrepareTime = 10000;
  static constexpr int kDefaultLevelUpCD = 86400;

  void Initialize() override;
  void OnGameStart() override;

  static inline const std::array<std::string, 6> _TeachersInstanceID = {"1001", "1002", "1003",
                                                                        "1004", "1005", "1006"};
  std::deque<std::string> _UncheckedNewCharacterID;

  static TeacherState& _State();
  static const TeacherCharacterConfigs* _Config();
  static const std::array<std::string, 6>& GetAllActiveTeacherID() { return _TeachersInstanceID; }

  // ---- lookups
  TeacherCharacterData& FindState(const std::string& id);
  const TeacherCharacterConfig* FindConfig(const std::string& id) const;
  // The row of level `lv` (the current level when -1 is given... use the overload), or null.
  const TeacherLevelData* GetTeacherLevelData(const std::string& teacherID, int lv);
  const TeacherLevelData* GetTeacherLevelData(const std::string& teacherID);
  const TeacherLevelData* GetTeacherNextLevelData(const std::string& teacherID);
  bool IsTeacherUnlocked(const std::string& teacherID);
  bool IsMaxLevel(const std::string& teacherID);
  bool HasSbLevelNotFull();
  int GetTotalLv() const;
  const Sprite* GetHeadIcon(const std::string& teacherID) const;
  static std::string HeadIconName(const std::string& teacherID) { return "TeacherHeadIcon_" + teacherID; }
  static int GetConsumeIconEmoji(LevelUpConsumeType type);

  // ---- preparation
  bool StartPrepare(const std::string& teacherID, bool showMessage, bool playerActiveWork);
  bool IsPreparing(const std::string& teacherID);
  bool GetPrepareTime(const std::string& teacherID, int64_t& elapsed, int64_t& total);
  int GetPrepareTimeNeedTotal(const std::string& teacherID, bool withBuff = true);
  int GetCurrentPrepareBonusCount(const std::string& teacherID);
  void CheckPrepareBonusState(const std::string& teacherID);
  void CheckPrepareBonusStateAll();
  std::vector<std::string> GetPreparingTeacher();
  bool GetPreparingTimeLargest(std::string& resultID);
  bool ReleaseTeacherPrepareTime(const std::string& teacherID, int releaseTimeSecond);
  void ClearPrepareCD(const std::string& teacherID);

  // ---- stored bonus
  int GetTotalPrepareBonus(const std::string& teacherID);
  int GetBulbCreateCount(const std::string& teacherID);
  bool HasUncheckStorePrepareBonus(const std::string& teacherID);
  bool HasAnyUncheckStorePrepareBonus() const;
  void GetStorePrepareBonus(const std::string& teacherID);

  // ---- level-up
  bool SimulateLevelUpResult(const std::string& tID, bool withConsume, LevelUpResult& result);
  LevelUpResult TryLevelUp(const std::string& tID);
  static std::string MessageIdOf(LevelUpResult result);
  void ShowMessageWithResult(LevelUpResult result) const;
  int GetLevelUpCD(const std::string& tID);
  int CheckLvUpCdRemain(const std::string& tID);
  int CheckLvUpCdRemain(TeacherCharacterData& data);
  bool GetPassTimeFromLevelUp(const std::string& tID, int& passTime);
  bool GetLargestLevelUpCd(int& largestSecond);
  bool GetMinLevelUpCd(int& minSecond);
  void RewardClearLvUpCd(const std::string& teacherID, const std::function<void()>& callBack);

  // ---- unlocking
  bool UnlockCharacter(const std::string& teacherID);
  void CheckUnmakesurePop();
  void CharacterSupply();
  bool CheckLevelCanUnlock(const std::string& levelID, std::string& teacherID);

  // ---- time machine
  bool CheckTimeMachineCDFinish(int& cd);
  static int GetTimeMachineCDTotal() { return kTimeMachineCD; }
  void ClearTimeMachineCD() { _State().TimeMachineSkillFinishCDStamp = 0; }
  bool CanUseMachine(bool showMessage);
  bool UseTimeMachine();

  static int32_t Now();
  static bool Synced();

 private:
  void OnCompleteRiddle(OnCompleteRiddleGameArgs& args);
  void OnStartPrepare(OnTeacherStartPrepareArgs& args);
  void OnPickUpBulb(OnPlayerPickUpBulbArgs& args);
  void Persecond() { CheckPrepareBonusStateAll(); }
};

}  // namespace chalk
