// The SDK clock's "now" and its day and time functions.
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/TimeZone.h"
#include "sdk/clock/ServerTime.h"
#include "sdk/corelib/Log.h"
#include "sdk/tools/Tools.h"

namespace chalk {

namespace {

constexpr int64_t kDay = 86400;
// These limits keep converted years within 1 to 9999, so a year fits the four digits of "yyyy".
constexpr int64_t kMinUnix = -62135596800;  // 0001-01-01
constexpr int64_t kMaxUnix = 253402300799;  // 9999-12-31 23:59:59

// C++ division rounds towards zero, which would put moments before 1970 on the wrong day: -1 /
// 86400 is 0, but this gives -1. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end. For 1970-01-01 this gives year 1969, era 4 and day 135080 of the era; 4
  // * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Turns March into month 0 and February into 11. The expression (153 * month + 2) / 5 then gives
  // the days before that month: 0 for March, 31 for April, 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this leaves
  // 145999 and so year 399; a plain division would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

int32_t DeviceOffset(int64_t unixSeconds) {
  return platform::Platform::GetTimeZone().UtcOffsetSeconds(unixSeconds);
}

// Scans from left to right, replacing the six tokens by zero-padded numbers and copying everything
// else. Case matters: "MM" is the month and "mm" the minute. There is no escaping, so a literal
// text that contains a token is replaced as well.
std::string FormatWith(const DateTime& dt, const std::string& format) {
  // The .NET-style patterns the game uses: yyyy MM dd HH mm ss.
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    // Tries one token at the current position; on a match it appends the value and moves past the
    // token. The || chain below stops at the first match, so each pass uses up one token or one
    // plain character.
    auto take = [&](const char* token, int value, int width) {
      std::size_t n = std::char_traits<char>::length(token);
      if (format.compare(i, n, token) != 0) return false;
      out += fmt::format("{:0{}}", value, width);
      i += n;
      return true;
    };
    if (take("yyyy", dt.year, 4) || take("MM", dt.month, 2) || take("dd", dt.day, 2) ||
        take("HH", dt.hour, 2) || take("mm", dt.minute, 2) || take("ss", dt.second, 2))
      continue;
    out += format[i++];
  }
  return out;
}

}  // namespace

// --- DateTimeExtension

DateTime DateTimeExtension::UtcOf(int64_t unixSeconds) {
  DateTime dt;
  // Rounding down keeps the rest between 0 and 86399: -1 becomes day -1 with 86399 seconds left,
  // which is 1969-12-31 23:59:59.
  const int64_t days = FloorDiv(unixSeconds, kDay);
  const int64_t rest = unixSeconds - days * kDay;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rest / 3600);
  dt.minute = static_cast<int>(rest / 60 % 60);
  dt.second = static_cast<int>(rest % 60);
  dt.kind = DateTime::Kind::Utc;
  return dt;
}

// Reads the fields as UTC whatever dt.kind says, and leaves the milliseconds out.
int64_t DateTimeExtension::UnixOfUtc(const DateTime& dt) {
  return DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day)) * kDay +
         dt.hour * 3600 + dt.minute * 60 + dt.second;
}

int64_t DateTimeExtension::UnixOfLocal(const DateTime& dt) {
  const int64_t wall = UnixOfUtc(dt);
  // Two rounds settle the offset in effect at that instant (summer-time changes included).
  int64_t guess = wall - DeviceOffset(wall);
  // Say the offset goes from 3600 to 7200 at instant T and the wall time reads T + 1800. The first
  // round uses 7200 and gives T - 5400; the offset there is 3600, so the second round gives the
  // right instant, T - 1800.
  guess = wall - DeviceOffset(guess);
  return guess;
}

int64_t DateTimeExtension::ToTimestamp(const DateTime& dt, bool millisecond) {
  // Every kind other than Utc is read as the device's local time.
  const int64_t seconds = dt.kind == DateTime::Kind::Utc ? UnixOfUtc(dt) : UnixOfLocal(dt);
  return millisecond ? seconds * 1000 + dt.millisecond : seconds;
}

std::optional<DateTime> DateTimeExtension::ToDateTime(int64_t timestamp, bool localTime, bool millisecond) {
  // Rounding down keeps the milliseconds from 0 to 999 for negative stamps too: -1 ms becomes
  // second -1 and 999 ms.
  const int64_t seconds = millisecond ? FloorDiv(timestamp, 1000) : timestamp;
  if (seconds < kMinUnix || seconds > kMaxUnix) {
    Log::e(fmt::format(fmt::runtime("时间戳转本地时间错误:{0}"), timestamp));
    return std::nullopt;
  }
  DateTime dt = UtcOf(localTime ? seconds + DeviceOffset(seconds) : seconds);
  if (millisecond) dt.millisecond = static_cast<int>(timestamp - seconds * 1000);
  // UtcOf marks its result as Utc, so the kind has to be set after it.
  dt.kind = localTime ? DateTime::Kind::Local : DateTime::Kind::Utc;
  return dt;
}

std::optional<DateTime> DateTimeExtension::ToDateTime(const std::string& timestamp, bool localTime,
                                                      bool millisecond) {
  if (timestamp.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // otherwise be taken for a bad number. The end pointer check refuses trailing text such as
  // "12x".
  errno = 0;
  long long value = std::strtoll(timestamp.c_str(), &end, 10);
  if (end != timestamp.c_str() + timestamp.size() || errno != 0) return std::nullopt;
  return ToDateTime(static_cast<int64_t>(value), localTime, millisecond);
}

std::string DateTimeExtension::To_yyyy_MM_dd_HH_mm_ss(const DateTime& dt) {
  return FormatWith(dt, "yyyy-MM-dd HH:mm:ss");
}

namespace L_SDK {

// Jumps once when SetGetTime replaces the device-based start time with the agreed one, so a
// difference taken across that moment includes the correction.
int64_t Tools::GetNowTimeStamp() {
  const double elapsed = platform::Platform::GetClock().RealSinceStart();
  return GetServerTime::NTPServerTime.load() + static_cast<int64_t>(std::trunc(elapsed));
}

// Under IsHardCore this is true even while the clock still runs on the device's time.
bool Tools::IsGetServerTime() { return GetServerTime::IsGetServerTime.load() || IsHardCore(); }

namespace {
// The device's locale: the first locale variable that is set, its first entry ("zh_TW:zh_CN" gives zh_TW).
std::string DeviceLocale() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      std::string locale = value;
      return locale.substr(0, locale.find(':'));
    }
  }
  return {};
}
}  // namespace

// Matches every locale that begins with "zh", traditional ones included. The look-ups choose their
// source lists by it.
bool Tools::IsChinese() { return DeviceLocale().rfind("zh", 0) == 0; }

bool Tools::IsSimplifiedChinese() {
  const std::string locale = DeviceLocale();
  if (locale.substr(0, locale.find_first_of("_-.@")) != "zh") return false;
  // The script is tested before the region, so "zh_Hans_HK" counts as simplified although it names
  // HK. A bare "zh" or "zh_CN" passes both tests and is simplified too.
  if (locale.find("Hans") != std::string::npos) return true;
  for (const char* traditional : {"Hant", "TW", "HK", "MO"})
    if (locale.find(traditional) != std::string::npos) return false;
  return true;
}

// The first call stores today's day number and returns 0; later calls return the days since, so
// 19675 stored and 19678 today give 3. A stored 0 stands for "not set yet".
int Tools::InstallDay() {
  auto& prefs = platform::Platform::GetPreferences();
  const int64_t stored = prefs.GetInt("lumoInstallDay", 0);
  const int64_t today = GetTotalDay(true);
  if (stored != 0) return static_cast<int>(today - stored);
  prefs.SetInt("lumoInstallDay", today);
  return 0;
}

// The offset decides where the day changes: 1700000000 lies in day 19675 in UTC, but in day 19676
// with an offset of 28800.
int64_t Tools::GetTotalDay(bool isLocal) {
  const int64_t now = GetNowTimeStamp() + (isLocal ? GetServerTime::UTC_Offset.load() : 0);
  return std::llabs(FloorDiv(now, kDay));
}

int64_t Tools::GetDayFormTimeStamp(int64_t timestamp) { return std::llabs(FloorDiv(timestamp, kDay)); }

int64_t Tools::GetNow24TimeStamp(bool isUTC_Offset) {
  const int64_t now = GetNowTimeStamp();
  // The date is taken in the device's own zone, the same zone its midnight is taken in: with the stored
  // whole-hour offset a half-hour zone or a summer-time change could put the stamp in the past.
  DateTime date = DateTimeExtension::UtcOf(isUTC_Offset ? now + DeviceOffset(now) : now);
  // The day is added to the calendar date, not to the instant, so a day of 23 or 25 hours still
  // leads to the next date.
  DateTime next = DateTimeExtension::UtcOf(DateTimeExtension::UnixOfUtc(date) + kDay);
  next.hour = next.minute = next.second = 0;
  // One second past midnight, so the stamp lies inside the new day. On a device at UTC+8,
  // 1700000000 is 06:13:20 on 15 November 2023 and the result is 1700064001.
  return DateTimeExtension::UnixOfLocal(next) + 1;
}

int64_t Tools::GetNow24OverTimeStamp() { return GetNow24TimeStamp(true) - GetNowTimeStamp(); }

int64_t Tools::GetNextWeekMondayTime() {
  // Today's weekday in the zone the Monday's midnight is taken in, as for the next midnight above.
  const int64_t now = GetNowTimeStamp();
  const int64_t shifted = now + DeviceOffset(now);
  DateTime dt = DateTimeExtension::UtcOf(shifted);
  const int64_t days = FloorDiv(shifted, kDay);
  // Adding 11 shifts day 0 to 4, Thursday, and keeps the sum positive for days before 1970: day -1
  // gives 3, Wednesday.
  const int weekday =
      static_cast<int>(((days % 7) + 11) % 7);  // 0 Sunday .. 6 Saturday (1970-01-01 was Thursday)
  // Days to add, indexed by weekday. Monday has 7, so on a Monday the result is the following one,
  // not today.
  static const int kAdd[] = {1, 7, 6, 5, 4, 3, 2};
  DateTime monday = DateTimeExtension::UtcOf(DateTimeExtension::UnixOfUtc(dt) + kAdd[weekday] * kDay);
  monday.hour = monday.minute = monday.second = 0;
  return DateTimeExtension::UnixOfLocal(monday);
}

int64_t Tools::GetAfterTime(int hour) { return GetNowTimeStamp() + static_cast<int64_t>(hour) * 3600; }

int64_t Tools::GetTimeStamp(const DateTime& dt) { return DateTimeExtension::ToTimestamp(dt, false); }

DateTime Tools::GetDateTime(int64_t timeStamp, bool toLocal) {
  // A stamp outside the supported years gives a default DateTime instead of an error.
  return DateTimeExtension::ToDateTime(timeStamp, toLocal, false).value_or(DateTime{});
}

std::string Tools::GetStringTime(int64_t offsetTime) {
  // The fields are shifted by the stored whole-hour offset, not the device's current one, so this
  // text can differ from local time in a half-hour zone.
  const int64_t utcOffset = platform::Platform::GetPreferences().GetInt("utcOffset", 0);
  return DateTimeExtension::To_yyyy_MM_dd_HH_mm_ss(
      DateTimeExtension::UtcOf(GetNowTimeStamp() + offsetTime + utcOffset));
}

std::string Tools::GetStringTime(const std::string& format) {
  const int64_t utcOffset = platform::Platform::GetPreferences().GetInt("utcOffset", 0);
  return FormatWith(DateTimeExtension::UtcOf(GetNowTimeStamp() + utcOffset), format);
}

// The largest unit shown depends on the size, and hours do not wrap into days. 3725 gives
// "01:02:05", or "1:2:5" without padding, and 90000 gives "25:00:00".
std::string Tools::FormatTime(int64_t time, bool isShow0) {
  if (time < 60) return isShow0 ? fmt::format("{:02}", time) : fmt::format("{}", time);
  if (time < 3600)
    return isShow0 ? fmt::format("{:02}:{:02}", time / 60, time % 60)
                   : fmt::format("{}:{}", time / 60, time % 60);
  return isShow0 ? fmt::format("{:02}:{:02}:{:02}", time / 3600, time / 60 % 60, time % 60)
                 : fmt::format("{}:{}:{}", time / 3600, time / 60 % 60, time % 60);
}

// Hours are not padded when present: with isHMSFomart, 3725 gives "1:02:05" and 45 gives
// "00:00:45".
std::string Tools::FormatTime1(int64_t value, bool isHMSFomart) {
  if (value <= 0) return isHMSFomart ? "00:00:00" : "00:00";
  const int64_t hours = value / 3600, minutes = value / 60 % 60, seconds = value % 60;
  std::string text;
  if (hours > 0)
    text = std::to_string(hours);
  else if (isHMSFomart)
    text = "00";
  if (minutes > 0)
    text += (text.empty() ? "" : ":") + fmt::format("{:02}", minutes);
  else if (isHMSFomart)
    text += ":00";
  if (seconds > 0)
    text += (text.empty() ? "00:" : ":") + fmt::format("{:02}", seconds);
  else
    text += ":00";
  return text;
}

}  // namespace L_SDK
}  // namespace chalk
