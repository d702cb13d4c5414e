/*
 * Checks the small desktop services one by one: device identity, time zone, random numbers,
 * clocks, link opening and quit signals, and the Platform registry that hands services out. Most
 * tests build the service directly on a temporary folder or a fixed seed, without installing the
 * platform. Time zone and signal tests touch state of the whole process; the signal test therefore
 * runs in child processes.
 */
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogGuard.h"

#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopRandom.h"
#include "platform/desktop/DesktopTimeZone.h"
#include "platform/desktop/SdlUrlOpener.h"
#include "platform/desktop/Signals.h"

namespace chalk::platform {
namespace {

TEST(Device, AnswersAsThePhoneAndKeepsItsId) {
  // The message belongs to the damaged id file further down.
  chalk::test::ExpectLog("is damaged; making a new one");
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  DesktopRandom random(1);
  DesktopDevice device(files, random);
  EXPECT_EQ(device.PlatformName(), "Android");
  EXPECT_FALSE(device.IsEditor());
  EXPECT_EQ(device.PackageName(), "com.chalkdays.game");
  EXPECT_FALSE(device.VersionName().empty());
  EXPECT_GT(device.VersionCode(), 0);
  EXPECT_FALSE(device.OsVersion().empty());
  EXPECT_EQ(device.DeviceId().size(), 32u);

  // A new object on the same files must answer with the stored id, not make another.
  EXPECT_EQ(DesktopDevice(files, random).DeviceId(), device.DeviceId());

  // A damaged id file gets a new id, which then stays.
  std::ofstream(dir / DesktopDevice::kIdFile, std::ios::trunc) << "not an id";
  const std::string renewed = DesktopDevice(files, random).DeviceId();
  EXPECT_EQ(renewed.size(), 32u);
  // The first device still answers with the id it had before the file was damaged.
  EXPECT_NE(renewed, device.DeviceId());
  EXPECT_EQ(DesktopDevice(files, random).DeviceId(), renewed);
}

TEST(TimeZone, FollowsTheTzVariable) {
  struct Case {
    const char* tz;
    std::int64_t at;
    std::int32_t offset;
  };
  // POSIX TZ texts count hours west of Greenwich, so the sign is reversed: "CST-8" lies 8 hours
  // east and gives +28800. The EST5EDT rule turns daylight saving on in March and off on the first
  // Sunday of November, so 14 November 2023 falls under standard time.
  const Case cases[] = {
      {"UTC0", 1700000000, 0},
      {"CST-8", 1700000000, 8 * 3600},
      {"EST5EDT,M3.2.0,M11.1.0", 1700000000, -5 * 3600},  // November: standard time
      {"EST5EDT,M3.2.0,M11.1.0", 1690000000, -4 * 3600},  // July: daylight saving
      {"IST-5:30", 1700000000, 5 * 3600 + 1800},
  };
  DesktopTimeZone zone;
  for (const Case& c : cases) {
    ::setenv("TZ", c.tz, 1);
    // One zone object serves all rows, so a changed TZ must take effect without making a new one.
    EXPECT_EQ(zone.UtcOffsetSeconds(c.at), c.offset) << c.tz << " at " << c.at;
  }
}

TEST(Random, SeedsRepeatAndTheSecureFillFills) {
  DesktopRandom a(7), b(7), c(8);
  std::vector<std::uint64_t> first, second, other;
  for (int i = 0; i < 16; ++i) {
    first.push_back(a.Next64());
    second.push_back(b.Next64());
    other.push_back(c.Next64());
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  a.Seed(7);
  EXPECT_EQ(a.Next64(), first[0]);
  // Next32 is the upper half of the next 64-bit draw. The line above used up first[0], so this one
  // must match first[1].
  EXPECT_EQ(a.Next32(), static_cast<std::uint32_t>(first[1] >> 32));

  unsigned char bytes[64] = {};
  ASSERT_TRUE(a.FillSecure(bytes, sizeof bytes));
  int zeros = 0;
  for (unsigned char byte : bytes) zeros += byte == 0;
  // Random data holds a quarter of a zero among 64 bytes on average, so eight are practically out
  // of reach, while an untouched buffer would have 64.
  EXPECT_LT(zeros, 8);
}

TEST(Clock, WallAndRealTime) {
  DesktopClock clock;
  const auto wall = static_cast<std::int64_t>(std::time(nullptr));
  // The two clocks are read at slightly different moments, so up to two seconds of difference
  // pass.
  EXPECT_NEAR(static_cast<double>(clock.UnixSeconds()), static_cast<double>(wall), 2.0);
  EXPECT_NEAR(clock.UnixTime(), static_cast<double>(wall), 2.0);
  const double before = clock.RealSinceStart();
  EXPECT_GE(before, 0.0);
  EXPECT_LT(before, 5.0);
  EXPECT_GE(clock.RealSinceStart(), before);

  ManualClock manual(100.5);
  manual.Advance(2);
  // 100.5 + 2 is 102.5, and whole seconds drop the fraction. The time since start counts the
  // advance alone, hence 2.0 below.
  EXPECT_EQ(manual.UnixSeconds(), 102);
  EXPECT_EQ(manual.RealSinceStart(), 2.0);
}

TEST(UrlOpener, OnlyWebLinksAreOpened) {
  chalk::test::ExpectLog("only http and https links are opened");
  for (const char* url : {"https://example.org/page?a=1", "http://127.0.0.1:8080/", "HTTPS://EXAMPLE.ORG"}) {
    EXPECT_TRUE(IsWebUrl(url)) << url;
  }
  // Besides other schemes, the list covers a missing host, a blank or line break inside the link,
  // and a scheme that merely begins with "https".
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "ftp://host/", "https://", "http:///path",
        "https://host/a b", "https://host/\n--flag", "mailto:a@b.c", "", "httpsx://host"}) {
    EXPECT_FALSE(IsWebUrl(url)) << url;
  }
  SdlUrlOpener opener;
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));  // refused before SDL is asked
}

TEST(Platform, ServicesAreReplaceable) {
  // Needs a process in which no clock is installed, which is also the state that Shutdown restores
  // at the end.
  EXPECT_THROW(Platform::GetClock(), std::logic_error);
  Platform::Set(std::make_unique<ManualClock>(5));
  EXPECT_EQ(Platform::GetClock().UnixSeconds(), 5);
  Platform::Set(std::make_unique<ManualClock>(9));
  EXPECT_EQ(Platform::GetClock().UnixSeconds(), 9);
  Platform::Shutdown();
  EXPECT_THROW(Platform::GetClock(), std::logic_error);
}

TEST(Signals, TermAndIntRequestQuit) {
  for (int signal : {SIGTERM, SIGINT}) {
    // The block runs in a child process, so neither the handlers nor the signal reach the test
    // program. raise returns after the handler has run, so the flag can be read at once; death by
    // the signal itself would not count as an exit with code 0.
    ASSERT_EXIT(
        {
          InstallQuitSignals();
          std::raise(signal);
          std::_Exit(QuitRequested() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace chalk::platform
