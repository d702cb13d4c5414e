// The zone named by the TZ environment variable (the system's zone when it is unset), read on every call so
// that a changed TZ applies at once.
#pragma once

#include "platform/TimeZone.h"

namespace chalk::platform {

class DesktopTimeZone final : public TimeZone {
 public:
  std::int32_t UtcOffsetSeconds(std::int64_t unixSeconds) const override;
};

}  // namespace chalk::platform
