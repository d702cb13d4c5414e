#pragma once
// The global tuning row and the classroom tables. JSON keys are the field names; a key missing from a row
// leaves the default below (0, empty or null where none is given): the shipped table sets the real tuning.

#include <string>
#include <vector>

#include "core/configs/ConfigFramework.h"

namespace chalk {

class GameConfig {
 public:
  float HpRecoverCycle = 0;
  float SecondPerDay = 0;
  int32_t AutoRecoverMaxHp = 0;
  std::vector<float> SleepLimit;
  int32_t MaxBookNumber = 0;
  int32_t MatriculateCycle = 0;
  float MonthGiftLifeTime = 0;
  float ClassCommitteePatrolTime = 0;
  int32_t LimitOutlineBonus = 0;
  int32_t DefaultHP = 0;
  int32_t DefaultLearnPoint = 0;
  int32_t ChaseCountDown = 5;
  float TeacherChaseReleaseSpeed = 0;
  int32_t Pay_Hint = 3;
  int32_t PassLvBonus = 1;
  int32_t Bonus_Educate_Ad = 5;
  int32_t Bonus_Shop_Ad = 5;
  float autoCloseFinalTestSecond = 5;
  float Reward_MonthTestMult = 5;
  float Reward_FinalTestMult = 10;
  std::string AnswerBasicBonusOnEnter = "1";
  int32_t AnswerNeedStudent = 0;
  int32_t AnswerLimitPerdayOrigin = 0;
  std::vector<std::string> AnswerLimitPerday_OverStudentBonus;
  float AnswerLimitSecond = 0;
  int32_t PerAnserCD = 60;
  int32_t m_HangupLevelUpTimes = 1;
  std::string DiaPop_CountNormal = "3";
  std::string DiaPop_CountSp = "1";
  std::string DiaPop_RandTimeMin = "3";
  std::string DiaPop_RandTimeMax = "5";
  std::string DiaPop_LifeTimeMin = "3";
  std::string DiaPop_LifeTimeMax = "5";
  int32_t ExcavateTimesRecoverCycle = 600;
  int32_t AdBonusExcavateGameTimes = 3;
  int32_t UnlockFunc_Character_Level = 18;
  int32_t UnlockFunc_ClassRoom_Level = 6;
  int32_t HandleBlockGetbonusPercent = 10;
  int32_t BlockBonusMin = 1;
  int32_t BlockBonusMax = 1;
  float _ExcavateCreateCharProb = 0.5f;
  std::vector<int32_t> ExcavateBlockLv2Count;
  int32_t ExcavateHandleTimesReward = 5;
  int32_t SchoolMasterRewardDuration = 300;
  int32_t _RewardKeyCount = 1;

  FIELDS(HpRecoverCycle, SecondPerDay, AutoRecoverMaxHp, SleepLimit, MaxBookNumber, MatriculateCycle,
         MonthGiftLifeTime, ClassCommitteePatrolTime, LimitOutlineBonus, DefaultHP, DefaultLearnPoint, ChaseCountDown,
         TeacherChaseReleaseSpeed, Pay_Hint, PassLvBonus, Bonus_Educate_Ad, Bonus_Shop_Ad, autoCloseFinalTestSecond,
         Reward_MonthTestMult, Reward_FinalTestMult, AnswerBasicBonusOnEnter, AnswerNeedStudent,
         AnswerLimitPerdayOrigin, AnswerLimitPerday_OverStudentBonus, AnswerLimitSecond, PerAnserCD,
         m_HangupLevelUpTimes, DiaPop_CountNormal, DiaPop_CountSp, DiaPop_RandTimeMin, DiaPop_RandTimeMax,
         DiaPop_LifeTimeMin, DiaPop_LifeTimeMax, ExcavateTimesRecoverCycle, AdBonusExcavateGameTimes,
         UnlockFunc_Character_Level, UnlockFunc_ClassRoom_Level, HandleBlockGetbonusPercent, BlockBonusMin,
         BlockBonusMax, _ExcavateCreateCharProb, ExcavateBlockLv2Count, ExcavateHandleTimesReward,
         SchoolMasterRewardDuration, _RewardKeyCount)

  // -1 while the riddle level being played has an id above 1002, else 0.
  int RiddleFailRelaseHP() const;
};

class GameConfigs {
 public:
  std::vector<GameConfig> gameConfigs;
  FIELDS(gameConfigs)
};

struct HangupItemConfig : GameDataBase {
  std::string Type;
  std::string MultLanguageNameID;
  std::string MultLanguageDescribeID;
  std::string UnlockNeed;
  std::string LvUpConsume;  // formula of the next level's cost; {0} is the current level
  std::string BonusValue;   // formula of the value at a level
  std::string BonusValue2;  // formula of the second value at a level
  FIELDS_WITH_BASE(GameDataBase, Type, MultLanguageNameID, MultLanguageDescribeID, UnlockNeed, LvUpConsume,
                   BonusValue, BonusValue2)
};

class HangupItemConfigs {
 public:
  std::vector<HangupItemConfig> hangupItemConfigs;
  FIELDS(hangupItemConfigs)
  OrderedDic<int32_t, HangupItemConfig> DataDic;

  void OnAfterDeserialize();
  void OnBeforeSerialize();
  const HangupItemConfig* Get(int32_t id) const { return DataDic.Find(id); }
};

// The evaluated formulas of one classroom item at one level.
struct LocalItemBonusData {
  std::string lastLv = "0";
  std::string lastValue = "0";
  std::string lastValue2 = "0";
};

struct ScoreSimulateConfig : GameDataBase {
  int32_t ScoreGreater = 0;
  std::vector<float> scoreArray;  // built after reading: ScoreLevel1 to ScoreLevel8
  float ScoreLevel1 = 0, ScoreLevel2 = 0, ScoreLevel3 = 0, ScoreLevel4 = 0, ScoreLevel5 = 0, ScoreLevel6 = 0,
        ScoreLevel7 = 0, ScoreLevel8 = 0;
  float averageScoreRandMin = 0;
  float averageScoreRandMax = 0;
  FIELDS_WITH_BASE(GameDataBase, ScoreGreater, ScoreLevel1, ScoreLevel2, ScoreLevel3, ScoreLevel4, ScoreLevel5,
                   ScoreLevel6, ScoreLevel7, ScoreLevel8, averageScoreRandMin, averageScoreRandMax)

  void OnAfterDeserialize();
  void OnBeforeSerialize() {}
  // Clamps both bounds to [0, 750] (kept in the row) and draws a whole average between them.
  int GenAverage();
};

class ScoreSimulateConfigs {
 public:
  std::vector<ScoreSimulateConfig> scoreSimulateConfigs;
  FIELDS(scoreSimulateConfigs)
};

}  // namespace chalk
