#pragma once
// The achievements' rows: a condition type and its need, the total shown and the bonus. All fields are texts;
// the lookup by id keeps the first row of an id.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace chalk {

CHALK_ENUM(ConditionType, Null = 0, StudentCollection, FirstXXXScore, AllBestScore, ExStudentCollection);

class AchieveConfig {
 public:
  std::string ID;
  std::string NameID;
  std::string Introduce;
  std::string MaxProgress;
  std::string ConditionType;
  std::string NeedValue;
  std::string BonusHP;
  std::string BonusStar;
  std::string BonusLearnPoint;
  FIELDS(ID, NameID, Introduce, MaxProgress, ConditionType, NeedValue, BonusHP, BonusStar, BonusLearnPoint)
  int _ConditionType() const;
};

class AchieveConfigs {
 public:
  std::vector<AchieveConfig> achieveConfigs;
  FIELDS(achieveConfigs)
  std::vector<const AchieveConfig*> _Order;  // the lookup's rows, in the order ids first appear
  std::map<std::string, size_t> _Dic;
  const AchieveConfig* Find(const std::string& id) const;
  void OnAfterDeserialize();
};

}  // namespace chalk
