#pragma once
// The config tables whose rows belong to later features. Each is loaded at start-up with the others, from the
// asset named after the class with its rows under the class name in lower camel case; a row declares the
// fields its feature reads (a key that no field takes is ignored), so these start with none.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"
#include "minigames/answer/AnswerTables.h"
#include "minigames/excavate/ExcavateTables.h"
#include "progression/achieve/AchieveConfigs.h"
#include "progression/items/ItemTables.h"
#include "progression/mission/DailyMissionConfigs.h"
#include "progression/sign/SignBonusConfigs.h"

namespace chalk {

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments name classes and members
#define CHALK_FEATURE_TABLE(Table, Row, list) \
  class Row {                                 \
   public:                                    \
    FIELDS()                                  \
  };                                          \
  class Table {                               \
   public:                                    \
    std::vector<Row> list;                    \
    FIELDS(list)                              \
  };
// NOLINTEND(bugprone-macro-parentheses)

#undef CHALK_FEATURE_TABLE

// ---- teachers

CHALK_ENUM(TeacherUnlockType, Null = 0, Level);
CHALK_ENUM(LevelUpConsumeType, Null = 0, StarPoint, PreparePoint);

// One level of a teacher: the cost of the level-up from it, the preparation started at it (seconds, prepare
// points, bulbs) and the cool-down that runs once the teacher reached it. Numbers are texts; an empty one
// takes its default (preparation 10000 s, yield 0, one bulb, cool-down 86400 s).
struct TeacherLevelData {
  std::string ID;
  int32_t Level = 0;
  std::string ConsumeType;
  std::string Consume;
  std::string PrepareTime;
  std::string BulbCount;
  std::string TotalBulbBonusValue;
  std::string LevelUpCD;
  FIELDS(ID, Level, ConsumeType, Consume, PrepareTime, BulbCount, TotalBulbBonusValue, LevelUpCD)
  LevelUpConsumeType _ConsumeType = LevelUpConsumeType::Null;
  void OnAfterDeserialize();
};

class TeacherCharacterConfig {
 public:
  std::string ID;
  std::string Name;
  std::string Introduce;
  std::string UnlockType;
  std::string UnlockValue;
  std::string UnlockByLevel;
  std::string UnlockBySign;
  std::vector<TeacherLevelData> LvData;
  std::string SupplyCompensation;
  FIELDS(ID, Name, Introduce, UnlockType, UnlockValue, UnlockByLevel, UnlockBySign, LvData,
         SupplyCompensation)
  std::map<int32_t, size_t> DicLevelData;  // level -> index in LvData; a later row of a level wins
  int32_t MaxLevel = 0;
  const TeacherLevelData* FindLevel(int32_t level) const {
    auto found = DicLevelData.find(level);
    return found == DicLevelData.end() ? nullptr : &LvData[found->second];
  }
  void OnAfterDeserialize();
};

class TeacherCharacterConfigs {
 public:
  std::vector<TeacherCharacterConfig> teacherCharacterConfigs;
  FIELDS(teacherCharacterConfigs)
  std::map<std::string, size_t> CharacterDic;  // the first row of an id wins
  const TeacherCharacterConfig* Find(const std::string& id) const {
    auto found = CharacterDic.find(id);
    return found == CharacterDic.end() ? nullptr : &teacherCharacterConfigs[found->second];
  }
  void OnAfterDeserialize();
};

// One treasure the excavation can find under a title, with its weight.
struct ExcavateBonusConfig {
  std::string BonusID;
  std::string Pow;
  FIELDS(BonusID, Pow)
  int32_t PowInt = 0;
  float GetPow() const { return static_cast<float>(PowInt); }
  void OnAfterDeserialize();
};

// One professional title of the staff: the level sum that lifts the staff above it and the caps it sets.
class TeacherProfConfig {
 public:
  std::string ID;
  std::string PLv;
  std::string PName;
  std::string PUnlockNextCondition;
  std::string PLimitTeacherLevel;
  std::string PLimitItemLevel;
  std::string ReachBonusValue;
  std::vector<ExcavateBonusConfig> ExcavatBonus;
  FIELDS(ID, PLv, PName, PUnlockNextCondition, PLimitTeacherLevel, PLimitItemLevel, ReachBonusValue,
         ExcavatBonus)
  int32_t _TotalPow = 0;
  // One entry drawn by weight with a unit value in [0, 1]; null when the list is empty.
  const ExcavateBonusConfig* GetRandExcavateBonus(float unit) const;
  const ExcavateBonusConfig* GetRandExcavateBonus() const;
  void OnAfterDeserialize();
};

class TeacherProfConfigs {
 public:
  std::vector<TeacherProfConfig> teacherProfConfigs;
  FIELDS(teacherProfConfigs)
};

// ---- recall stories

// One line of a story: its speaker (a row of RecallCharacterConfigs), the line itself and the side it
// stands on ("0" or empty: left).
struct DialogueConfig {
  std::string ID;
  std::string DialogueID;
  std::string SpeakerNameID;
  std::string HeadIconID;
  std::string DialogueContentID;
  std::string Direction;
  FIELDS(ID, DialogueID, SpeakerNameID, HeadIconID, DialogueContentID, Direction)
  bool IsRight() const { return !Direction.empty() && Direction != "0"; }
};

class RecallConfig {
 public:
  std::string ID;
  std::vector<DialogueConfig> DiaConfig;
  FIELDS(ID, DiaConfig)
};

class RecallConfigs {
 public:
  std::vector<RecallConfig> recallConfigs;
  FIELDS(recallConfigs)
  std::map<std::string, size_t> Dic;  // the first row of an id wins (a repeat is logged)
  const RecallConfig* Find(const std::string& id) const {
    auto found = Dic.find(id);
    return found == Dic.end() ? nullptr : &recallConfigs[found->second];
  }
  void OnAfterDeserialize();
};

class RecallCharacterConfig {
 public:
  std::string ID;
  std::string Name;
  std::string ResName;
  FIELDS(ID, Name, ResName)
};

class RecallCharacterConfigs {
 public:
  std::vector<RecallCharacterConfig> recallCharacterConfigs;
  FIELDS(recallCharacterConfigs)
  std::map<std::string, size_t> _Dic;
  const RecallCharacterConfig* Find(const std::string& id) const {
    auto found = _Dic.find(id);
    return found == _Dic.end() ? nullptr : &recallCharacterConfigs[found->second];
  }
  void OnAfterDeserialize();
};

// One level of an exceptional student: the stars to the next level, the skill value and the riddle levels
// that must be cleared before leaving it.
struct CharacterLevelData {
  std::string ID;
  int32_t Level = 0;
  std::string Consume;
  std::string Bonus;
  std::string LeveUpLimitValue;
  FIELDS(ID, Level, Consume, Bonus, LeveUpLimitValue)
};
using LevelData = CharacterLevelData;

CHALK_ENUM(CharacterUnlockType, Null = 0, Level, Sign, Fragment);

class CharacterConfig {
 public:
  std::string ID;
  std::string NameID;
  std::string Introduce_1;
  std::string Introduce_2;
  std::string Introduce_3;
  std::string UnlockType;
  std::string UnlockValue;
  std::vector<CharacterLevelData> LevelData;
  FIELDS(ID, NameID, Introduce_1, Introduce_2, Introduce_3, UnlockType, UnlockValue, LevelData)

  // Filled after reading.
  int32_t _UnlockType = 0;
  int32_t MaxLevel = 0;
  std::map<int32_t, size_t> DicLevelData;  // level -> index in LevelData; a later row of a level wins
  const CharacterLevelData* FindLevel(int32_t level) const {
    auto found = DicLevelData.find(level);
    return found == DicLevelData.end() ? nullptr : &LevelData[found->second];
  }
  void OnAfterDeserialize();
};

class CharacterConfigs {
 public:
  std::vector<CharacterConfig> characterConfigs;
  FIELDS(characterConfigs)
  // id -> row, in the order ids first appear; a later row of an id replaces the earlier one.
  std::vector<std::string> CharacterOrder;
  std::map<std::string, size_t> CharacterDic;
  const CharacterConfig* Find(const std::string& id) const {
    auto found = CharacterDic.find(id);
    return found == CharacterDic.end() ? nullptr : &characterConfigs[found->second];
  }
  void OnAfterDeserialize();
};

CHALK_ENUM(ConditionTypes, Normal = 0, EneterClass, ClassCommitteeAlive, MonthTest);

class DialoguePopConfig {
 public:
  std::string ID;
  std::string ConditionType;
  std::string ConditionValue1;
  std::string ConditionValue2;
  std::string LanguageID;
  FIELDS(ID, ConditionType, ConditionValue1, ConditionValue2, LanguageID)
  int32_t _ConditionType = 0;
  int32_t Value1 = 0, Value2 = 0;
  void OnAfterDeserialize();
};

class DialoguePopConfigs {
 public:
  std::vector<DialoguePopConfig> dialoguePopConfigs;
  FIELDS(dialoguePopConfigs)
  std::vector<std::string> Order;  // ids in the order of the lookup
  std::map<std::string, size_t> Dic;
  void OnAfterDeserialize();
};

}  // namespace chalk
