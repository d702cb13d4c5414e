/*
 * Turns clock readings into local dates, day numbers and regained units. Stamps are Unix seconds
 * clamped to 32 bits; the zone offset is added before they are split into date fields, and day
 * numbers are computed back from those local fields. A sync marks the clock as synced, stores
 * ServerTimeSynced in the settings and then broadcasts. PassTimeUtility compares a counter's stamp
 * with the current time and moves the stamp on as it grants units.
 */
#include "core/time/TimeHelp.h"

#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/events/EventCentre.h"
#include "core/saves/LocalDataCtrl.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/TimeZone.h"

namespace chalk {
namespace {

// Rounds toward negative infinity, where plain division rounds toward zero: second -1 falls on day
// -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so a leap day comes last and January and February belong to the
  // year before. For 1970-01-01 this gives year 1969, doy 306 and doe 135080; 4 * 146097 + 135080
  // - 719468 = 0.
  y -= m <= 2;
  int64_t era = FloorDiv(y, 400);
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateTime FieldsOf(int64_t seconds, DateTime::Kind kind) {
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  int64_t z = days + 719468;
  int64_t era = FloorDiv(z, 146097);
  int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. On the last day of an era, doe 146096, this
  // gives 145999 / 365 = 399; a plain division would give 400, a year too many.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  DateTime out;
  out.year = static_cast<int>(y + (m <= 2));
  out.month = m;
  out.day = d;
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  out.kind = kind;
  return out;
}

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

TimeHelp& TimeHelp::Instance() {
  static TimeHelp* instance = nullptr;
  if (!instance) instance = new TimeHelp();  // lives for the process
  return *instance;
}

int32_t TimeHelp::NowTimeStampTicks() { return Clamp32(L_SDK::Tools::GetServerTime()); }

int32_t TimeHelp::NowLocalTimeStampTicks() {
  return Clamp32(static_cast<int64_t>(std::floor(platform::Platform::GetClock().UnixTime() * 1000)) / 1000);
}

DateTime TimeHelp::GetDateTimeFrom1970Ticks_Local(int64_t curSeconds) {
  // The offset is requested for the stamp itself, not for now, so a stamp from the other side of a
  // daylight-saving change can get its own offset.
  int64_t offset = platform::Platform::GetTimeZone().UtcOffsetSeconds(curSeconds);
  return FieldsOf(curSeconds + offset, DateTime::Kind::Local);
}

DateTime TimeHelp::NowDateTime() { return GetDateTimeFrom1970Ticks_Local(NowTimeStampTicks()); }

int64_t TimeHelp::GetTimeSpanFrom1970Ticks(const DateTime& time) {
  return DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 + time.minute * 60 +
         time.second;
}

// Built from local fields, so it differs from NowTimeStampTicks by the zone offset (28800 at
// UTC+8); the two must not be mixed.
int64_t TimeHelp::GetTimeSpanFrom1970Ticks() { return GetTimeSpanFrom1970Ticks(NowDateTime()); }

int64_t TimeHelp::ConvertDateTimeToInt(const DateTime& time) {
  return GetTimeSpanFrom1970Ticks(time) * 1000 + time.millisecond;
}

std::string TimeHelp::GetTimeStamp(const DateTime& time, int length) {
  std::string text = std::to_string(ConvertDateTimeToInt(time));
  // Digits are cut from the end: length 10 turns a 13-digit millisecond value into seconds. A
  // negative or larger length keeps the whole text.
  if (length >= 0 && static_cast<size_t>(length) < text.size()) text.resize(static_cast<size_t>(length));
  return text;
}

DateTime TimeHelp::Get_UTC_1970(TimeKind kind) {
  DateTime epoch;
  if (kind == TimeKind::Utc) epoch.kind = DateTime::Kind::Utc;
  if (kind == TimeKind::Local) epoch.kind = DateTime::Kind::Local;
  return epoch;
}

// Days change at local midnight: at UTC+8, stamp 57599 is day 0 and 57600 is day 1.
int64_t TimeHelp::GetStampDay(int64_t timestampSecond) {
  return FloorDiv(GetTimeSpanFrom1970Ticks(GetDateTimeFrom1970Ticks_Local(timestampSecond)), 86400);
}

int64_t TimeHelp::GetStampDay() { return GetStampDay(NowTimeStampTicks()); }

bool TimeHelp::NetVisible() { return true; }

void TimeHelp::Init() {
  // Must be set before OnSyncComplete, which writes this value to the settings.
  ServerTimeSynced = NowLocalTimeStampTicks();
  _IsServerTimeSynced = true;
  inSynchronous_ = true;
  OnSyncComplete();
  inSynchronous_ = false;
}

void TimeHelp::SyncServerTime() {
  _IsServerTimeSynced = true;
  inSynchronous_ = true;
  OnSyncComplete();
  inSynchronous_ = false;
}

void TimeHelp::OnSyncComplete() {
  spdlog::info("Sync suc");
  ServerTimeBackUp();
  EventCentre::Broadcast(GameEventType::OnServerTimeSynced_NoArgs);
}

void TimeHelp::ServerTimeBackUp() {
  if (!_IsServerTimeSynced) return;
  auto& documents = LocalDataCtrl::Instance();
  if (!documents._GameSettings) return;
  documents._GameSettings->Set(GameSettingType::ServerTime, std::to_string(ServerTimeSynced));
  documents.SaveSettings();
}

bool PassTimeUtility::UpdateInfo(IPassTime& passTimeData, int& remainSecond, int& remainTotalSecond) {
  int cur = passTimeData.CurrentValue();
  int max = passTimeData.MaxValue();
  int cycle = passTimeData.RecoverCycle();
  remainSecond = 0;
  remainTotalSecond = 0;
  int32_t now = TimeHelp::NowTimeStampTicks();
  // A full counter keeps its stamp at now, so time spent at the cap earns nothing once a unit is
  // used.
  if (cur >= max) {
    passTimeData.SetRecoverTimestamp(now);
    return false;
  }
  int passed = GetRecoverTimeStampPassBy(passTimeData);
  if (cycle <= 0) return false;
  // With 3 of 10 units, a cycle of 60 and 150 seconds passed, q is 2 and r is 30: 2 units are
  // granted, the next is due in 30 seconds and the counter is full in (10 - 3 - 2) * 60 - 30 =
  // 270.
  int q = passed / cycle;
  int r = passed % cycle;
  remainSecond = std::max(cycle - r, 0);
  int64_t total = (static_cast<int64_t>(max) - cur - q) * cycle - r;
  remainTotalSecond = static_cast<int>(std::clamp<int64_t>(total, 0, INT32_MAX));
  if (q <= 0) return false;
  int grant = std::min(q, max - cur);
  if (grant <= 0) return false;
  // Backdating by r keeps the part of the cycle already waited. The stamp moves before the bonus
  // is handed out, so a nested UpdateInfo cannot grant the same units again.
  passTimeData.SetRecoverTimestamp(now - r);
  passTimeData.OnGetBonus(grant);
  return true;
}

bool PassTimeUtility::UpdateInfo(IPassTime& passTimeData) {
  int remain = 0, total = 0;
  return UpdateInfo(passTimeData, remain, total);
}

int PassTimeUtility::GetRecoverTimeStampPassBy(IPassTime& passTimeData) {
  int32_t now = TimeHelp::NowTimeStampTicks();
  // Without this, a clock set back would halt recovery until it caught up with the old stamp.
  if (passTimeData.RecoverTimestamp() > now) passTimeData.SetRecoverTimestamp(now);
  return static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(now) - passTimeData.RecoverTimestamp(), 0, INT32_MAX));
}

// The argument is in seconds, not cycles: the result is the stamp lying that far before now.
int32_t PassTimeUtility::GetRecoverTimeStampFromCycle(int overPassCycle) {
  return Clamp32(static_cast<int64_t>(TimeHelp::NowTimeStampTicks()) - overPassCycle);
}

std::string PassTimeUtility::SecondRecoverText(int second) {
  if (second <= 0) return "";
  return fmt::format("{:02}:{:02}后+1", second / 60, second % 60);
}

}  // namespace chalk
