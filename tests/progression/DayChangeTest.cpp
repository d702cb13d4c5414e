// The day-change base in the running game: each record checks its own next-day stamp once the game runs on
// synced time and then every second, on a routine and a timer of its own.
#include <string>

#include <gtest/gtest.h>

#include "core/saves/DailyDatas.h"
#include "core/time/TimeHelp.h"
#include "core/timers/TimerManager.h"
#include "support/GameFixture.h"

namespace chalk::test {
namespace {

struct Counters : BaseDailyModels {
  int passed = 0;
  int64_t next = 0;
  int64_t GetNextDayStamp() override { return next; }
  void OnPassDay() override { ++passed; }
};

TEST_F(GameTest, EachDailyRecordPassesItsDayAtItsOwnStamp) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 10)));
  const int64_t now = TimeHelp::NowTimeStampTicks();
  Counters a, b;
  a._NextDayStamp = static_cast<int32_t>(now + 3);
  a.next = now + 86400;
  b._NextDayStamp = static_cast<int32_t>(now - 86400);  // saved yesterday: passes at the first check
  b.next = now + 5;
  a.StartDailyRoutine();
  b.StartDailyRoutine();
  EXPECT_NE(a.TimerName(), b.TimerName());
  EXPECT_NE(a.RoutineName(), b.RoutineName());
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_EQ(a.passed, 0);
  EXPECT_EQ(b.passed, 1);
  EXPECT_EQ(b._NextDayStamp, now + 5);
  b.next = now + 86400;
  // One second before the stamp nothing happens; at the stamp the day passes, once.
  ASSERT_TRUE(Ok(driver->Wait(1.9)));
  EXPECT_EQ(a.passed, 0);
  ASSERT_TRUE(Ok(driver->Wait(2)));
  EXPECT_EQ(a.passed, 1);
  EXPECT_EQ(a._NextDayStamp, now + 86400);
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_EQ(a.passed, 1);
  EXPECT_EQ(b.passed, 2);
  // The forced change does not look at the clock.
  a.PassDay();
  EXPECT_EQ(a.passed, 2);
}

}  // namespace
}  // namespace chalk::test
