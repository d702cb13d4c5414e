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
#include "progression/items/ItemTables.h"

namespace chalk {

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

CHALK_FEATURE_TABLE(SignBonusConfigs, SignBonusConfig, signBonusConfigs)
CHALK_FEATURE_TABLE(DailyMissionConfigs, DailyMissionConfig, dailyMissionConfigs)
CHALK_FEATURE_TABLE(AchieveConfigs, AchieveConfig, achieveConfigs)
CHALK_FEATURE_TABLE(TeacherCharacterConfigs, TeacherCharacterConfig, teacherCharacterConfigs)
CHALK_FEATURE_TABLE(RecallConfigs, RecallConfig, recallConfigs)
CHALK_FEATURE_TABLE(RecallCharacterConfigs, RecallCharacterConfig, recallCharacterConfigs)

#undef CHALK_FEATURE_TABLE

// One entry of a professional title's excavation bonus list: an excavation item id and its weight.
struct ExcavateBonusConfig {
  std::string BonusID;
  std::string Pow;
  FIELDS(BonusID, Pow)
};

// A professional title of the staff: its level (0 for the first) and the treasures its excavations favour.
class TeacherProfConfig {
 public:
  std::string ID;
  std::string PLv;
  std::vector<ExcavateBonusConfig> ExcavatBonus;
  FIELDS(ID, PLv, ExcavatBonus)
};
class TeacherProfConfigs {
 public:
  std::vector<TeacherProfConfig> teacherProfConfigs;
  FIELDS(teacherProfConfigs)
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
