// The player's time zone, for day boundaries and shown times.
#pragma once

#include <cstdint>

namespace chalk::platform {

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // Seconds to add to UTC to get local time at that instant (east is positive; daylight saving included).
  virtual std::int32_t UtcOffsetSeconds(std::int64_t unixSeconds) const = 0;
};

}  // namespace chalk::platform
