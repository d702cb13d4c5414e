#pragma once
// The seven cells of the sign-in calendar: the normal reward, a larger first-time reward and a character the
// cell unlocks. All fields are texts, as the table stores them.

#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk {

class SignBonusConfig {
 public:
  // The reward types, also the names of their inline icons.
  static constexpr const char* BonutTypeHP = "HeartPoint";
  static constexpr const char* BonutTypeStar = "StarPoint";
  static constexpr const char* BonutTypeKey = "Key";
  std::string Day;
  std::string BonusType;
  std::string BonusValue;
  std::string FirstWeekBonusType;
  std::string FirstWeekBonusValue;
  std::string BonusCharacterID;
  FIELDS(Day, BonusType, BonusValue, FirstWeekBonusType, FirstWeekBonusValue, BonusCharacterID)
  bool HasFirstWeekBonusConfigured() const {
    return !FirstWeekBonusType.empty() && !FirstWeekBonusValue.empty() && FirstWeekBonusValue != "0";
  }
  bool HasCharacter() const { return !BonusCharacterID.empty() && BonusCharacterID != "0"; }
};

class SignBonusConfigs {
 public:
  std::vector<SignBonusConfig> signBonusConfigs;
  FIELDS(signBonusConfigs)
  // The row of cell `weekDay` (clamped to 0 .. the number of rows); logs and returns null without one.
  const SignBonusConfig* GetConfigByWeek(int weekDay) const;
};

}  // namespace chalk
