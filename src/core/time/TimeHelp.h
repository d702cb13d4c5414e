#pragma once
// The game's clock: Unix seconds of the SDK clock, with conversions to local dates and day numbers, and the
// synced flag that gates the per-second tick. Two stamps fall on the same local day exactly when their day
// numbers are equal; every daily reset compares day numbers.

#include <cstdint>
#include <string>

#include "sdk/tools/Tools.h"

namespace chalk {

class TimeHelp {
 public:
  struct TimeSyncInfo {
    TimeSyncInfo(std::string u, std::string r) : url(std::move(u)), regexMatch(std::move(r)) {}
    std::string url;
    std::string regexMatch;
  };
  enum class TimeKind { Unset, Utc, Local };
  static constexpr int RETRY_TIME = 3;

  static TimeHelp& Instance();

  // Now in Unix seconds of the SDK clock.
  static int32_t NowTimeStampTicks();
  // The device clock now, in Unix seconds.
  static int32_t NowLocalTimeStampTicks();
  static DateTime NowDateTime();
  static DateTime GetDateTimeFrom1970Ticks_Local(int64_t curSeconds);
  // Milliseconds from 1970-01-01 to the fields of `time`, read as they stand (a local time is not shifted).
  static int64_t ConvertDateTimeToInt(const DateTime& time);
  static std::string GetTimeStamp(const DateTime& time, int length);
  static DateTime Get_UTC_1970(TimeKind kind);
  // Seconds from 1970-01-01 to the fields of the date, read as they stand.
  static int64_t GetTimeSpanFrom1970Ticks(const DateTime& dayFrom1970);
  static int64_t GetTimeSpanFrom1970Ticks();
  // The local day number of a stamp (of now without one).
  static int64_t GetStampDay(int64_t timestampSecond);
  static int64_t GetStampDay();
  static bool NetVisible();

  int32_t ServerTimeSynced = 0;
  std::string sucSyncFromUrl;
  bool IsServerTimeSynced() const { return _IsServerTimeSynced; }
  bool InSynchronous() const { return inSynchronous_; }

  // Start-up, right after the save documents load: the clock counts as synced from here.
  void Init();
  void SyncServerTime();
  void OnSyncComplete();
  void ServerTimeBackUp();

 private:
  bool _IsServerTimeSynced = false;
  bool inSynchronous_ = false;
};

// A counter that regains one unit per cycle up to a cap.
class IPassTime {
 public:
  virtual ~IPassTime() = default;
  virtual int32_t RecoverTimestamp() const = 0;
  virtual void SetRecoverTimestamp(int32_t stamp) = 0;
  virtual int CurrentValue() const = 0;
  virtual int MaxValue() const = 0;
  virtual int RecoverCycle() const = 0;
  virtual void OnGetBonus(int appendValue) = 0;
  virtual void UpdateInfo() = 0;
};

class PassTimeUtility {
 public:
  // Grants the units regained since the counter's stamp; true when some were granted. `remainSecond` is the
  // time to the next unit, `remainTotalSecond` the time until full.
  static bool UpdateInfo(IPassTime& passTimeData, int& remainSecond, int& remainTotalSecond);
  static bool UpdateInfo(IPassTime& passTimeData);
  // Seconds since the stamp; a stamp in the future is pulled back to now first.
  static int GetRecoverTimeStampPassBy(IPassTime& passTimeData);
  static int32_t GetRecoverTimeStampFromCycle(int overPassCycle);
  // "MM:SS后+1", empty for 0 or less.
  static std::string SecondRecoverText(int second);
};

}  // namespace chalk
