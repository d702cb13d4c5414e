/*
 * Breaks the instant down into local time and reads the offset from it, for example 3600 one hour
 * east of UTC.
 */
#include "platform/desktop/DesktopTimeZone.h"

#include <time.h>

#include <mutex>

namespace chalk::platform {

namespace {
std::mutex zoneMutex;  // tzset() rewrites process-wide state
}

std::int32_t DesktopTimeZone::UtcOffsetSeconds(std::int64_t unixSeconds) const {
  const time_t at = static_cast<time_t>(unixSeconds);
  tm local{};
  std::lock_guard lock(zoneMutex);
  tzset();
  // An instant whose year does not fit in tm fails and counts as UTC.
  if (!localtime_r(&at, &local)) return 0;
  return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace chalk::platform
