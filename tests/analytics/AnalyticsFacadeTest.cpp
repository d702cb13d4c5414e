// The analytics facade over a recording TalkingData plugin, and the desktop stand-in's events file.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "analytics/AnalyticsGA.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "support/GameFixture.h"

namespace chalk::test {
namespace {

// Runs the analytics facade against two recorders: a plugin installed before the game starts, and
// a backend registered with AnalyticsGA. An event sent through AnalyticsGA goes on to the plugin
// by way of TalkingDataGA, which holds it in a cache until onInitSuc reports the start. The tests
// therefore control delivery by choosing when to call onInitSuc. The last fixture installs no
// recorder and reads the events file in the data directory instead.
struct Recorded {
  std::string event;
  std::vector<std::pair<std::string, JavaValue>> map;
};

class RecordingPlugin final : public TalkingDataPlugin {
 public:
  // Static, because Install takes ownership of the plugin and the tests keep no pointer to it. The
  // list also outlives a single test in the same process, so the level test clears it before
  // counting.
  static inline std::vector<Recorded> events;
  static inline int inits = 0;
  void init(const std::string&, const std::string&) override { ++inits; }  // reports no start by itself
  // The empty id drives the fallback that the level test checks.
  std::string getDeviceId() override { return {}; }
  std::string getOAID() override { return "oaid-1"; }
  void onEvent(const std::string& id, const std::vector<std::pair<std::string, JavaValue>>& map) override {
    events.push_back({id, map});
  }
  void setGlobalKV(const std::string&, const JavaValue&) override {}
  void removeGlobalKV(const std::string&) override {}
};

class Backend final : public IAnalytics {
 public:
  std::vector<std::string> seen;
  void Init() override {}
  // Each overload leaves a different trace: "a" for a bare id, "b=v" for a value, "a{1}" for a
  // dictionary of one entry.
  void OnEvent(const std::string& id) override { seen.push_back(id); }
  void OnEvent(const std::string& id, const std::string& value) override { seen.push_back(id + "=" + value); }
  void OnEvent(const std::string& id, const AnalyticsParams& parameters) override {
    seen.push_back(id + "{" + std::to_string(parameters.size()) + "}");
  }
};

class AnalyticsFacade : public GameTest {
 protected:
  void SetUp() override {
    // Must come before GameTest::SetUp, so that the game's own start already meets the recorder
    // and its init call is counted.
    TalkingDataPlugin::Install(std::make_unique<RecordingPlugin>());
    GameTest::SetUp();
  }
};

TEST_F(AnalyticsFacade, EventsSentBeforeTheStartReportAreDeliveredAfterItInOrderOnce) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  EXPECT_EQ(RecordingPlugin::inits, 1);  // started with the SDK on Google Play
  TalkingDataGA::eventCache.clear();     // what the start itself reported
  auto backend = std::make_shared<Backend>();
  AnalyticsGA::RegisterAnalytics(backend);
  AnalyticsGA::OnEvent("a");
  AnalyticsGA::OnEvent("b", "v");
  AnalyticsGA::ChapterCompleted("3");
  AnalyticsGA::OnEvent("empty", AnalyticsParams{});
  AnalyticsGA::OnWatchIntAds();
  EXPECT_TRUE(RecordingPlugin::events.empty());
  TalkingDataGA::onInitSuc();
  // The second report must deliver nothing more: if the first left the cache filled, every event
  // would appear twice.
  TalkingDataGA::onInitSuc();
  ASSERT_EQ(RecordingPlugin::events.size(), 4u);  // the empty dictionary reaches no service
  EXPECT_EQ(RecordingPlugin::events[0].event, "a");
  EXPECT_EQ(RecordingPlugin::events[1].event, "b");
  EXPECT_EQ(RecordingPlugin::events[2].event, "Chapter3_Completed");
  EXPECT_EQ(RecordingPlugin::events[2].map[0].first, "触发条件");
  EXPECT_EQ(RecordingPlugin::events[2].map[0].second.text, "1");
  EXPECT_EQ(RecordingPlugin::events[2].map[0].second.type, "java.lang.String");
  // An integer goes as a Double built from its text.
  EXPECT_EQ(RecordingPlugin::events[3].map[0].second.type, "java.lang.Double");
  EXPECT_EQ(RecordingPlugin::events[3].map[0].second.text, "1");
  EXPECT_DOUBLE_EQ(RecordingPlugin::events[3].map[0].second.number, 1.0);
  // The backend gets both forms of the first three events, the dictionary before the string. It
  // sees the empty dictionary once, and the OnWatchIntAds event not at all.
  EXPECT_EQ(backend->seen, (std::vector<std::string>{"a{1}", "a", "b{1}", "b=v", "Chapter3_Completed{1}",
                                                     "Chapter3_Completed", "empty{0}"}));
  // Delivered at once now.
  AnalyticsGA::OnEvent("c", "k", "v");
  EXPECT_EQ(RecordingPlugin::events.back().event, "c");
}

TEST_F(AnalyticsFacade, TheLevelIsReportedOnlyAboveTheLastOne) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  TalkingDataGA::onInitSuc();
  RecordingPlugin::events.clear();
  auto& preferences = platform::Platform::GetPreferences();
  // The saved level is the one compared: 5 against 5 sends nothing, while 6 sends one event and
  // becomes the new saved level.
  preferences.SetInt("talkingdatalevel", 5);
  EXPECT_FALSE(AnalyticsGA::SetLevel(5));
  EXPECT_TRUE(RecordingPlugin::events.empty());
  EXPECT_TRUE(AnalyticsGA::SetLevel(6));
  ASSERT_EQ(RecordingPlugin::events.size(), 1u);
  EXPECT_EQ(RecordingPlugin::events[0].event, "等级");
  EXPECT_EQ(RecordingPlugin::events[0].map[0].first, "Level");
  EXPECT_EQ(RecordingPlugin::events[0].map[0].second.text, "6");
  EXPECT_EQ(preferences.GetInt("talkingdatalevel", 0), 6);
  // The plugin's empty device id falls back to the MD5 of the device's own id.
  std::string id = TalkingDataGA::GetDeviceId();
  // An MD5 is 16 bytes, so its hexadecimal text has 32 digits.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(TalkingDataGA::GetOAID(), "oaid-1");
}

class AnalyticsStandIn : public GameTest {};

TEST_F(AnalyticsStandIn, ReportsItsStartAndWritesEachEventAsAJsonLine) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  ASSERT_TRUE(Ok(driver->Wait(0.2)));
  EXPECT_TRUE(TalkingDataGA::isInit);
  // The file is read straight after this call, so the line must have been written out by the time
  // OnEvent returns.
  AnalyticsGA::OnEvent("评价", AnalyticsParams{{"星级-3", int32_t{1}}});
  std::ifstream file(data_dir_ / "standins" / "analytics_events.jsonl");
  std::string line, last, first;
  while (std::getline(file, line)) {
    // The first line is kept for the start report, the last for the event just sent.
    if (first.empty()) first = line;
    last = line;
  }
  EXPECT_NE(first.find(R"("init":"CHALKDAYS-DESKTOP")"), std::string::npos) << first;
  EXPECT_EQ(last, R"({"event":"评价","params":{"星级-3":1.0}})");
}

}  // namespace
}  // namespace chalk::test
