#pragma once
// The answer quiz's two tables: the question bank, grouped by difficulty after reading, and the positions of
// a play with their difficulty range and bonus.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

CHALK_ENUM(AnswerBonusType, Null = 0, ClassCommittee, LearnPoint, StarPoint);

class AnswerData {
 public:
  std::string ID;
  int32_t Difficulty = 0;
  std::string Question;  // text ids
  std::string Right_1;
  std::string Error_1;
  FIELDS(ID, Difficulty, Question, Right_1, Error_1)
};

class AnswerDatabase {
 public:
  std::vector<AnswerData> answerDatabase;
  FIELDS(answerDatabase)
  // Difficulty -> its rows, in table order (indexes into the list).
  std::map<int, std::vector<const AnswerData*>> Datas;
  void OnAfterDeserialize();
  const std::vector<AnswerData>& GetAnswerDataBaseList() const { return answerDatabase; }
};

class AnswerConfig {
 public:
  int32_t Order = 0;
  std::string Special;
  std::string Difficulty;  // "3" or "2-4"
  int32_t BonusType = 0;
  std::string BonusValue;  // a number, or a formula of A (item 1004's cost) and B (students) for learn points
  std::string BasicBonusValue;
  FIELDS(Order, Special, Difficulty, BonusType, BonusValue, BasicBonusValue)

  int32_t Difficulty_Min = 0, Difficulty_Max = 0;
  bool IsSpecial() const { return !Special.empty(); }
  void OnAfterDeserialize();
  // The bonus as text; for learn points the formula is worked out afresh at each call.
  std::string GetBonusValue() const;
};

class AnswerConfigs {
 public:
  std::vector<AnswerConfig> answerConfigs;
  FIELDS(answerConfigs)
};

}  // namespace chalk
