// Wall and real time. Wall time may jump (the player sets the clock); real time only moves forward and keeps
// counting while the device sleeps, which the idle rewards rely on.
#pragma once

#include <cstdint>

namespace chalk::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Unix time in whole seconds (rounded down) and with its fraction.
  virtual std::int64_t UnixSeconds() const = 0;
  virtual double UnixTime() const = 0;
  // Seconds since the process started, monotonic, suspend included.
  virtual double RealSinceStart() const = 0;
};

}  // namespace chalk::platform
