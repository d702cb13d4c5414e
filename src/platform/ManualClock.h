// A clock that moves only when told to, for tests and the virtual-time driver.
#pragma once

#include <atomic>
#include <cmath>

#include "platform/Clock.h"

namespace chalk::platform {

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double unixTime = 0) : unix_(unixTime) {}

  std::int64_t UnixSeconds() const override { return static_cast<std::int64_t>(std::floor(unix_.load())); }
  double UnixTime() const override { return unix_.load(); }
  double RealSinceStart() const override { return real_.load(); }

  void SetUnixTime(double unixTime) { unix_.store(unixTime); }
  // Moves wall and real time together, as a frame or a sleep of the device does.
  void Advance(double seconds) {
    unix_.store(unix_.load() + seconds);
    real_.store(real_.load() + seconds);
  }

 private:
  std::atomic<double> unix_;
  std::atomic<double> real_{0};
};

}  // namespace chalk::platform
