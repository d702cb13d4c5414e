#pragma once
// The sign-in save document: one entry per sign-in in the order of signing, and the cells whose first-time
// reward has been paid. The calendar advances by the number of sign-ins, not by dates.

#include <cstdint>
#include <vector>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

struct SignData {
  int32_t _SignTimeStampSecond = 0;  // game clock at the sign-in
  FIELDS(_SignTimeStampSecond)
  int64_t Days() const;  // its local day number
};

struct FirstWeekAwardData {
  int32_t _Week = 0;  // the cell, 1 to 7
  bool _HasGetFirstWeekBonus = false;
  FIELDS(_Week, _HasGetFirstWeekBonus)
};

class SignDataRecord : public ILocalData {
 public:
  static constexpr const char* kClassName = "SignDataRecord";
  std::vector<SignData> _SignData;
  std::vector<FirstWeekAwardData> _FirstWeekAwardData;
  FIELDS(_SignData, _FirstWeekAwardData)

  // Keeps the sign-ins in time order.
  void OnReset() override;
  void OnAfterDeserialize();
  bool Save();
  // The day number of the last sign-in; -1 without one.
  int64_t GetLastSignStampDay() const;
  void AddSignDataNow();
  // Dates the last sign-in to now (the device clock went back); does not save.
  void FixLastSignRecord();
  // Records the cell's first-time reward as paid; does not save.
  void GetFirstWeekAward(int weekDayIndex);
  // Consecutive days ending with the last sign-in (0 when, asked to, that lies before yesterday).
  int GetCotinuesDay(bool checkLastDayContinue) const;
};

}  // namespace chalk
