#pragma once
// The daily mission kinds' rows: name, analytics alias, whether an ad may double the bonus, the bonus and the
// count to reach. All fields are texts, as the table stores them.

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk {

class DailyMissionConfig {
 public:
  std::string ID;
  std::string Name;
  std::string AliasID;
  std::string CanDouble;
  std::string BonusHP;
  std::string BonusStar;
  std::string NeedValue;
  FIELDS(ID, Name, AliasID, CanDouble, BonusHP, BonusStar, NeedValue)
  bool CanDouble_Bool() const { return !CanDouble.empty() && CanDouble != "0"; }
  int BonusHP_Int() const;
  int BonusStar_Int() const;
  int NeedValue_Int() const;
};

class DailyMissionConfigs {
 public:
  std::vector<DailyMissionConfig> dailyMissionConfigs;
  FIELDS(dailyMissionConfigs)
};

}  // namespace chalk
