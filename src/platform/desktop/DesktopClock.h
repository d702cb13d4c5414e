// The system clocks: CLOCK_REALTIME for wall time, CLOCK_BOOTTIME for real time (it counts suspend).
#pragma once

#include "platform/Clock.h"

namespace chalk::platform {

class DesktopClock final : public Clock {
 public:
  DesktopClock();
  std::int64_t UnixSeconds() const override;
  double UnixTime() const override;
  double RealSinceStart() const override;

 private:
  double bootAtStart_;
};

}  // namespace chalk::platform
