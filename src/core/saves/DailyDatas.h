#pragma once
// Small per-day counters reset at the next local midnight (plus a second). The live document runs the daily
// reset; read-back copies made by the save check do not.

#include <cstdint>
#include <memory>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

class BaseDailyModels {
 public:
  virtual ~BaseDailyModels();
  int32_t _NextDayStamp = 0;
  virtual int64_t GetNextDayStamp();
  virtual void OnPassDay() = 0;
  // Starts the daily-reset routine for this object (the live document only): once the game has started and
  // the clock is synced, OnPassDay runs whenever now reaches _NextDayStamp, which then moves on a day.
  void StartDailyRoutine();
  // One check of the routine; public for the routine and tests.
  void CheckDay();

 private:
  struct Routine;
  std::shared_ptr<Routine> routine_;
};

struct DailyPlane {
  static constexpr int32_t LimitUseTime = 6;
  int32_t UsedTimes = 0;
  FIELDS(UsedTimes)
  // False once used six times today; otherwise counts a use and saves the daily document.
  bool AddUseTime();
  void OnPassDay() { UsedTimes = 0; }
};

class DailyDatas : public BaseDailyModels, public ILocalData {
 public:
  static constexpr const char* kClassName = "DailyDatas";
  DailyPlane _DailyPlane;
  FIELDS(_NextDayStamp, _DailyPlane)
  void OnPassDay() override { _DailyPlane.OnPassDay(); }
  void OnReset() override {}
};

}  // namespace chalk
