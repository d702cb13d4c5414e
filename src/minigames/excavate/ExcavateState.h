#pragma once
// The excavation's saved play counter: at most five plays, one coming back every recovery cycle.

#include <cstdint>

#include "core/time/TimeHelp.h"
#include "engine/core/Fields.h"

namespace chalk {

class ExcavateState : public IPassTime {
 public:
  static constexpr int kMaxPlays = 5;
  int32_t lastRecoverTimestamp = 0;
  int32_t currentValue = kMaxPlays;
  int32_t remainSecond = 0;       // to the next play (derived)
  int32_t remainTotalSecond = 0;  // until all five are back (derived)
  FIELDS(lastRecoverTimestamp, currentValue, remainSecond, remainTotalSecond)

  int32_t RecoverTimestamp() const override { return lastRecoverTimestamp; }
  void SetRecoverTimestamp(int32_t stamp) override { lastRecoverTimestamp = stamp; }
  int CurrentValue() const override { return currentValue; }
  int MaxValue() const override { return kMaxPlays; }
  int RecoverCycle() const override;
  void OnGetBonus(int appendValue) override;
  void UpdateInfo() override;

  int RemainPlayTimes() const { return currentValue; }
  void RecordPlay();
  // Adds plays only while at most four are held; does not save.
  bool AddPlayTimes(int times);
};

}  // namespace chalk
