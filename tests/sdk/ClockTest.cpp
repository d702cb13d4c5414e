#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "PublisherServer.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/SdkFixture.h"
#include "sdk/clock/ServerTime.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/tools/Tools.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

using L_SDK::Tools;

class SdkClock : public test::SdkFixture {
 protected:
  void TearDown() override { GetServerTime::StopLookups(); }
  // Polls, a bounded number of times, until network time is agreed.
  bool WaitAgreed(int tenths) {
    for (int i = 0; i < tenths && !GetServerTime::IsGetServerTime.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return GetServerTime::IsGetServerTime.load();
  }
};

TEST_F(SdkClock, AgreementNeedsTwoSourcesWithin99Seconds) {
  ServerTimeUtil::AddTime("a", 1000000);
  ServerTimeUtil::AddTime("a", 1000001);  // a source counts once
  EXPECT_FALSE(GetServerTime::IsGetServerTime.load());
  ServerTimeUtil::AddTime("b", 1000100);  // 100 s apart
  EXPECT_FALSE(GetServerTime::IsGetServerTime.load());
  ServerTimeUtil::AddTime("c", 1000099);  // 99 s from a
  ASSERT_TRUE(GetServerTime::IsGetServerTime.load());
  EXPECT_EQ(Tools::GetNowTimeStamp(), 1000000);  // the first source of the agreeing pair
  clock->Advance(2.5);
  EXPECT_EQ(Tools::GetNowTimeStamp(), 1000002);
  SdkMainQueue().Drain();  // the install day is recorded on the main thread
  EXPECT_EQ(Tools::InstallDay(), 0);
}

TEST_F(SdkClock, AnswerParsing) {
  EXPECT_EQ(TimeAnswers::Parse("text|u", "1700000000123"), 1700000000);
  EXPECT_EQ(TimeAnswers::Parse("text|u", "12345"), -1);      // too short: a failure, retried
  EXPECT_EQ(TimeAnswers::Parse("text|u", "abcdefghij"), 0);  // no time: not retried
  EXPECT_EQ(TimeAnswers::Parse("xml|u", "<root><t>1700000000999</t></root>"), 1700000000);
  EXPECT_EQ(TimeAnswers::Parse("xml|u", "<root><t>"), -1);
  EXPECT_EQ(TimeAnswers::Parse("shop|u", R"({"currentTime": 1700000000999})"), 1700000000);
  EXPECT_EQ(TimeAnswers::Parse("shop|u", "not json"), 0);
  EXPECT_EQ(TimeAnswers::Parse("publisher|u", R"({"time": ""})"), -1);
  EXPECT_EQ(TimeAnswers::Parse("publisher|u", "[1]"), -1);      // JSON, but no object: retried
  EXPECT_EQ(TimeAnswers::Parse("publisher|u", "not json"), 0);  // no JSON at all: no time
  EXPECT_EQ(TimeAnswers::Parse("unknown|u", "1700000000"), 0);

  unsigned char packet[48] = {};
  const uint64_t seconds = 2208988800ULL;
  for (int i = 0; i < 4; ++i) packet[40 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
  packet[44] = 0x80;  // half a second goes to the even neighbour
  int64_t unix = -1;
  ASSERT_TRUE(TimeAnswers::FromNtp(packet, 48, unix));
  EXPECT_EQ(unix, 0);
  EXPECT_FALSE(TimeAnswers::FromNtp(packet, 47, unix));
}

TEST_F(SdkClock, AgreesOverRealSocketsAndSurvivesBadSources) {
  publisher::ServerOptions options;
  options.fixedTime = 1800000000;
  options.slowMilliseconds = 3000;
  publisher::PublisherServer server(options);
  ASSERT_TRUE(server.Start());
  // One garbled, one failing, one slow HTTP source, a short NTP answer; then a good text source and NTP.
  server.ntpShort = true;
  const std::string base = server.BaseUrl();
  Install(R"({"timeSources": {"http": [
      {"url": ")" +
          base + R"(/garbled/time_json.php", "answer": "publisher"},
      {"url": ")" +
          base + R"(/fail/", "answer": "text"},
      {"url": ")" +
          base + R"(/slow/checktime", "answer": "xml"},
      {"url": "http://127.0.0.1:1/", "answer": "text"},
      {"url": ")" +
          base + R"(/api/ct.do", "answer": "shop"}],
    "ntp": [{"host": "127.0.0.1", "port": )" +
          std::to_string(server.NtpPort()) + "}]}}");
  GetServerTime::StartLookups();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(GetServerTime::IsGetServerTime.load());  // one good source alone does not decide
  server.ntpShort = false;                              // now NTP answers in full
  ASSERT_TRUE(WaitAgreed(60));
  EXPECT_NEAR(static_cast<double>(Tools::GetNowTimeStamp()), 1800000000.0, 2.0);
  EXPECT_GE(server.Requests("/fail/"), 1);
  EXPECT_GE(server.NtpRequests(), 2);
  GetServerTime::StopLookups();  // the slow and refused workers end promptly
}

TEST_F(SdkClock, NextMidnightIsInTheFutureInHalfHourZones) {
  setenv("TZ", "IST-5:30", 1);
  Install("{}", 1700000000);  // 2023-11-15 03:43:20 local
  const int64_t now = Tools::GetNowTimeStamp();
  for (int step = 0; step < 48; ++step) {
    const int64_t next = Tools::GetNow24TimeStamp(true);
    EXPECT_GT(next, Tools::GetNowTimeStamp()) << step;
    EXPECT_LE(next - Tools::GetNowTimeStamp(), 86401) << step;
    clock->Advance(1800);
  }
  (void)now;
  setenv("TZ", "CST-8", 1);
  Install("{}", 1700063999);  // 23:59:59 local
  GetServerTime::NTPServerTime = 1700063999;
  EXPECT_EQ(Tools::GetNow24OverTimeStamp(), 2);
  unsetenv("TZ");
}

// The weekday is read in the device's own zone: in a half-hour zone the stored whole-hour offset would read
// 00:15 on a Monday as Sunday and give that Monday's midnight, already past.
TEST_F(SdkClock, NextMondayIsAWeekAheadOnAMondayInHalfHourZones) {
  setenv("TZ", "IST-5:30", 1);
  Install("{}");
  GetServerTime::UTC_Offset = 5 * 3600;          // what the seeding stores there
  const int64_t mondayQuarterPast = 1699814700;  // 2023-11-13 00:15 local, a Monday
  struct Case {
    int64_t now, monday;
  };
  for (const Case c : {Case{mondayQuarterPast, mondayQuarterPast + 7 * 86400 - 900},
                       Case{mondayQuarterPast - 1800, mondayQuarterPast - 900},  // Sunday 23:45
                       Case{mondayQuarterPast + 2 * 86400, mondayQuarterPast + 7 * 86400 - 900}}) {
    GetServerTime::NTPServerTime = c.now;
    EXPECT_EQ(Tools::GetNextWeekMondayTime(), c.monday) << c.now;
  }
  GetServerTime::UTC_Offset = 0;
  unsetenv("TZ");
}

TEST_F(SdkClock, TimeTexts) {
  EXPECT_EQ(Tools::FormatTime(3725, true), "01:02:05");
  EXPECT_EQ(Tools::FormatTime(59, false), "59");
  struct Case {
    int64_t value;
    bool hms;
    const char* text;
  };
  for (const Case& c : {Case{75, false, "01:15"}, Case{5, false, "00:05"}, Case{3600, false, "1:00"},
                        Case{60, true, "00:01:00"}, Case{3661, true, "1:01:01"}, Case{0, true, "00:00:00"}})
    EXPECT_EQ(Tools::FormatTime1(c.value, c.hms), c.text) << c.value;
}

}  // namespace
}  // namespace chalk
