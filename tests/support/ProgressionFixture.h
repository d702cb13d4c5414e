#pragma once
// The whole game in a chosen time zone (a POSIX TZ text: "CST-8" is UTC+8), started at a chosen moment, with
// helpers for the player's counters and for a restart through the off-screen tool in a process of its own.

#include <cstdlib>
#include <string>

#include "core/economy/PlayerDataCtrl.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "support/GameFixture.h"

namespace chalk::test {

// Seconds from now of the game clock to the next local midnight.
inline int64_t ToLocalMidnight() {
  const int64_t now = TimeHelp::NowTimeStampTicks();
  const int64_t local = TimeHelp::GetTimeSpanFrom1970Ticks(TimeHelp::GetDateTimeFrom1970Ticks_Local(now));
  return 86400 - (local % 86400 + 86400) % 86400;
}

struct Zone {
  const char* tz;    // POSIX form: "CST-8" is eight hours east of UTC
  const char* name;  // for the test's name
  int offset;        // seconds east of UTC
};

// The game starts once per process, so the zone and the first moment are set before it does: at `LocalTime`
// hours of 2026-01-05 local time by default (a Monday).
class ZonedGame : public GameTest, public ::testing::WithParamInterface<Zone> {
 protected:
  virtual double LocalHour() const { return 10; }
  void SetUp() override {
    zone_ = GetParam().tz;
    setenv("TZ", zone_.c_str(), 1);
    now_ = kMonday - GetParam().offset + static_cast<int64_t>(LocalHour() * 3600);
    start_time_ = now_;
    ASSERT_NO_FATAL_FAILURE(StartGame());
  }
  static constexpr int64_t kMonday = 1767571200;  // 2026-01-05 00:00 UTC

  // Through the start screen to the level map.
  void ToMap() {
    ASSERT_TRUE(ReachMap(0.5, true));
    LocalDataCtrl::Instance().SaveSettings();  // a restart finds the guide done too
  }
  int Hearts() { return PlayerDataCtrl::Instance().HeartPoint(); }
  int Stars() { return LocalDataCtrl::Instance()._PlayerData->starPoint; }
  int Keys() { return PlayerDataCtrl::Instance().GetKeyCount(); }
  // Runs the off-screen tool on this test's data folder in the same zone, at `now`, with the commands given;
  // its output lines.
  std::string Playtest(int64_t now, const std::string& commands) const {
    return RunPlaytest(commands, "--now " + std::to_string(now), "TZ='" + zone_ + "'");
  }
  std::string zone_;
  int64_t now_ = 0;
};

}  // namespace chalk::test
