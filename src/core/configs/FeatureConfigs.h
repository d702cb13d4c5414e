#pragma once
// The config tables whose rows belong to later features. Each is loaded at start-up with the others, from the
// asset named after the class with its rows under the class name in lower camel case; a row declares the
// fields its feature reads (a key that no field takes is ignored), so these start with none.

#include <string>
#include <vector>

#include "engine/core/Fields.h"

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

CHALK_FEATURE_TABLE(AnswerConfigs, AnswerConfig, answerConfigs)
CHALK_FEATURE_TABLE(CharacterConfigs, CharacterConfig, characterConfigs)
CHALK_FEATURE_TABLE(SignBonusConfigs, SignBonusConfig, signBonusConfigs)
CHALK_FEATURE_TABLE(AnswerDatabase, AnswerData, answerDatabase)
CHALK_FEATURE_TABLE(DailyMissionConfigs, DailyMissionConfig, dailyMissionConfigs)
CHALK_FEATURE_TABLE(AchieveConfigs, AchieveConfig, achieveConfigs)
CHALK_FEATURE_TABLE(DialoguePopConfigs, DialoguePopConfig, dialoguePopConfigs)
CHALK_FEATURE_TABLE(TeacherProfConfigs, TeacherProfConfig, teacherProfConfigs)
CHALK_FEATURE_TABLE(TeacherCharacterConfigs, TeacherCharacterConfig, teacherCharacterConfigs)
CHALK_FEATURE_TABLE(ExcavateItemsConigs, ExcavateItemsConfig, excavateItemsConigs)
CHALK_FEATURE_TABLE(RecallConfigs, RecallConfig, recallConfigs)
CHALK_FEATURE_TABLE(RecallCharacterConfigs, RecallCharacterConfig, recallCharacterConfigs)
CHALK_FEATURE_TABLE(UseableItemsConfigs, UseableItemsConfig, useableItemsConfigs)

#undef CHALK_FEATURE_TABLE

}  // namespace chalk
