/*
 * Turns clock_gettime readings into whole or fractional seconds; elapsed time is the difference of
 * two boot-clock readings, so setting the wall clock does not move it.
 */
#include "platform/desktop/DesktopClock.h"

#include <time.h>

namespace chalk::platform {

namespace {

timespec Now(clockid_t id) {
  timespec now{};
  clock_gettime(id, &now);
  return now;
}

// The nanoseconds are scaled and added: 2 s and 500000000 ns give 2.5.
double Seconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

DesktopClock::DesktopClock() : bootAtStart_(Seconds(Now(CLOCK_BOOTTIME))) {}

std::int64_t DesktopClock::UnixSeconds() const {
  return static_cast<std::int64_t>(Now(CLOCK_REALTIME).tv_sec);
}

double DesktopClock::UnixTime() const { return Seconds(Now(CLOCK_REALTIME)); }

double DesktopClock::RealSinceStart() const { return Seconds(Now(CLOCK_BOOTTIME)) - bootAtStart_; }

}  // namespace chalk::platform
