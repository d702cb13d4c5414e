#pragma once
// Small per-day counters reset at the next local midnight (plus a second). The live document runs the daily
// reset; read-back copies made by the save check do not.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/saves/ILocalData.h"
#include "engine/core/Fields.h"

namespace chalk {

class BaseDailyModels {
 public:
  virtual ~BaseDailyModels();
  // SDK-clock seconds from which the next day counts as begun; 0 in a new document.
  int32_t _NextDayStamp = 0;
  // The next day start: one second after the coming local midnight.
  virtual int64_t GetNextDayStamp();
  // Clears the subclass's daily counters.
  virtual void OnPassDay() = 0;

  // Starts the wait of this object (the live document only): once the game has started and server time is
  // synced, one check, then one check a second on a timer of its own for the rest of the run.
  void StartDailyRoutine();
  void CheckOnGameInit();
  // True when the stamp had passed: the stamp moves to the next day start and the counters are cleared. It
  // does not save; the subclass's next save carries both.
  bool Check();
  // The forced day change, whatever the clock says.
  void PassDay();
  void ObseveNextDay();
  // The names of this object's routine and timer (unique per object).
  const std::string& RoutineName() const { return routineName_; }
  std::string TimerName() const;

 private:
  struct Routine;
  std::shared_ptr<Routine> routine_;
  std::string routineName_;
  std::mutex checkLock_;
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
