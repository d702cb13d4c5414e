/*
 * Drives GameManager without its start-up and calls its steps directly: the day change, the
 * review-mode request and its reply, quitting, and the relays to other code. Every test first
 * calls Start, which installs the desktop services and then puts a hand-driven clock and a fixed
 * zone in place of the real ones. Time moves only when a test advances the clock, and results are
 * read from counters, stored preferences and the data documents. One test runs a local publisher
 * server to cover the whole request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "PublisherServer.h"
#include "core/events/EventCentre.h"
#include "core/game/GameManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/FileSystem.h"
#include "platform/ManualClock.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/TempDir.h"
#include "platform/TimeZone.h"
#include "platform/desktop/DesktopPlatform.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"
#include "sdk/clock/ServerTime.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/net/HttpClient.h"
#include "sdk/tools/Tools.h"
#include "support/FixedZone.h"

using namespace chalk;

namespace {
using test::FixedZone;

int g_dayChanges = 0;
void CountDayChange() { ++g_dayChanges; }

// The tests place their local times relative to this instant, so the expected day stamps can be
// checked by hand.
constexpr int64_t kMidnightUtc = 1767225600;  // 2026-01-01 00:00:00 UTC

// The desktop services in a fresh folder, the SDK clock at `now`, a zone of `offset`, and a root object
// whose start-up stays asleep.
class GameManagerTest : public ::testing::Test {
 protected:
  // Called by each test instead of a SetUp, since time, zone and settings differ. The clock and
  // zone are set after the install, so they replace the ones it brings.
  void Start(int64_t now, int32_t offset, const std::string& settingsJson = {}) {
    platform::Options options;
    options.dataDir = folder_.Path();
    if (!settingsJson.empty()) {
      options.settingsFile = folder_.Path() / "settings.json";
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the install is given its path.
      std::ofstream(options.settingsFile) << settingsJson;
    }
    ASSERT_EQ(platform::InstallDesktopPlatform(options), std::nullopt);
    auto clock = std::make_unique<platform::ManualClock>(static_cast<double>(now));
    // Taken before the move, because the platform owns the clock from then on. The pointer serves
    // to advance time and is good until the platform shuts down.
    clock_ = clock.get();
    platform::Platform::Set(std::move(clock));
    platform::Platform::Set(std::make_unique<FixedZone>(offset));
    GetServerTime::NTPServerTime = now;
    Node* root = Node::Create("GameManager");
    // Comes before AddComponent, so the component is added to a node that is already inactive and
    // its start-up does not run.
    root->SetActive(false);
    manager_ = root->AddComponent<GameManager>();
    EventCentre::AddListener(GameEventType::OnPassDayInGame_NoArgs, CallBack<>(&CountDayChange));
  }
  // Runs before the fixture's members are destroyed, so the services are gone before their folder.
  void TearDown() override { platform::Platform::Shutdown(); }

  chalk::testing::TempDir folder_;
  Scene scene_;
  platform::ManualClock* clock_ = nullptr;
  GameManager* manager_ = nullptr;
};
}  // namespace

TEST_F(GameManagerTest, TheDayChangesOnceAtMidnightUtcAheadOfUtc) {
  Start(kMidnightUtc + 3 * 3600, 8 * 3600);  // 11:00 local
  manager_->CheckPassdayGlobal();
  EXPECT_EQ(g_dayChanges, 0);
  // The stamp is the next midnight in UTC, 21 hours away, and not local midnight, which at UTC+8
  // is 13 hours away.
  EXPECT_EQ(manager_->_WillPassDayTimestamp, kMidnightUtc + 86400);
  clock_->Advance(86400 - 3 * 3600);  // exactly the stamp: not yet passed
  manager_->CheckPassdayGlobal();
  EXPECT_EQ(g_dayChanges, 0);
  clock_->Advance(1);
  manager_->CheckPassdayGlobal();
  // The check before this one counted the change and moved the stamp a day on, so a repeat within
  // the same second adds nothing.
  manager_->CheckPassdayGlobal();
  EXPECT_EQ(g_dayChanges, 1);
  EXPECT_EQ(manager_->_WillPassDayTimestamp, kMidnightUtc + 2 * 86400);
}

TEST_F(GameManagerTest, BehindUtcTheDayStillChangesOncePerDay) {
  // 20:00 on 2025-12-31 at UTC-5 is already past 00:00 UTC of the next calendar day.
  Start(kMidnightUtc + 3600, -5 * 3600);
  manager_->CheckPassdayGlobal();
  // The local date is still 31 December. Adding one day to it and reading the result as UTC gives
  // 1 January 00:00, an hour ago, so the stamp has to be pushed on until it lies ahead.
  EXPECT_GT(manager_->_WillPassDayTimestamp, TimeHelp::NowTimeStampTicks());
  // Six hours in steps of a minute, from 01:00 to 07:00 UTC. Local midnight falls at 05:00 UTC and
  // must not count as a day change.
  for (int second = 0; second < 6 * 3600; second += 60) {
    clock_->Advance(60);
    manager_->CheckPassdayGlobal();
  }
  EXPECT_EQ(g_dayChanges, 0);
  // Now 07:00 UTC on the following day. One stamp has passed, so ten checks still count one
  // change.
  clock_->Advance(86400);
  for (int i = 0; i < 10; ++i) manager_->CheckPassdayGlobal();
  EXPECT_EQ(g_dayChanges, 1);
}

TEST_F(GameManagerTest, TheReviewReplyTurnsReviewModeOnOnlyForThisVersion) {
  Start(kMidnightUtc, 0);
  auto& preferences = platform::Platform::GetPreferences();
  std::string version = L_SDK::Tools::GetAppVersionCode();
  // A field missing: nothing is marked and the request repeats next time.
  manager_->OnReviewReply(true, R"({"channelName":"HXR","packageName":"p","isReview":1})");
  EXPECT_EQ(preferences.GetInt("reqIsCheck", 0), 0);
  // A complete reply for another version is marked as answered, but leaves review mode off.
  manager_->OnReviewReply(true, R"({"channelName":"HXR","packageName":"p","isReview":1,"versionCode":1})");
  EXPECT_FALSE(manager_->isTapTapCheck);
  EXPECT_EQ(preferences.GetInt("reqIsCheck", 0), 1);
  // Here isReview is text instead of a number and is accepted all the same. The version is the
  // app's own, which is what turns the mode on.
  manager_->OnReviewReply(
      true,
      std::string(R"({"channelName":"HXR","packageName":"p","isReview":"1","versionCode":)") + version + "}");
  EXPECT_TRUE(manager_->isTapTapCheck);
  EXPECT_EQ(preferences.GetInt("isTapTapCheck", 0), 1);
  // A stored flag starts in review mode and sends nothing.
  manager_->isTapTapCheck = false;
  manager_->ReqIsCheck();
  EXPECT_TRUE(manager_->isTapTapCheck);
}

TEST_F(GameManagerTest, TheReviewChannelCodeComesFromTheSettings) {
  Start(kMidnightUtc, 0, R"({"review":{"channel":"QRZ"}})");
  std::string version = L_SDK::Tools::GetAppVersionCode();
  // Builds replies that differ in the channel alone, so that nothing else can explain the
  // different outcomes.
  auto reply = [&](const std::string& channel) {
    return R"({"channelName":")" + channel + R"(","packageName":"p","isReview":1,"versionCode":)" + version +
           "}";
  };
  manager_->OnReviewReply(true, reply("HXR"));
  EXPECT_FALSE(manager_->isTapTapCheck) << "the built-in code is replaced by the setting";
  manager_->OnReviewReply(true, reply("QRZ"));
  EXPECT_TRUE(manager_->isTapTapCheck);
}

TEST_F(GameManagerTest, TheReviewRequestAsksThePublisherOnceAndOnlyWithAHost) {
  publisher::ServerOptions serverOptions;
  serverOptions.reviewOn = true;
  publisher::PublisherServer server(serverOptions);
  // The server has to run before Start, since its settings are written to the file the platform is
  // installed with.
  ASSERT_TRUE(server.Start());
  Start(kMidnightUtc, 0, server.SettingsJson());
  // A reply for any other version would mark the request as answered without turning the mode on.
  server.reviewVersionCode = std::stoi(L_SDK::Tools::GetAppVersionCode());
  auto& preferences = platform::Platform::GetPreferences();
  manager_->ReqIsCheck();
  // The reply takes real time, so the SDK queue and the scene are pumped until the mark appears.
  // The limit is 1000 rounds of 5 ms, about 5 seconds of sleep, after which the checks below
  // report the failure.
  for (int i = 0; i < 1000 && preferences.GetInt("reqIsCheck", 0) == 0; ++i) {
    SdkMainQueue().Drain();
    scene_.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(server.Requests("/api/teacher_review_setting.php"), 1);
  EXPECT_EQ(preferences.GetInt("reqIsCheck", 0), 1);
  EXPECT_TRUE(manager_->isTapTapCheck);
  // Answered once: the next start asks nothing.
  manager_->ReqIsCheck();
  scene_.Frame();
  EXPECT_EQ(scene_.FindComponent<LumoraCore::HttpClient>(true), nullptr);
}

TEST_F(GameManagerTest, WithoutAPublisherHostTheReviewRequestSendsNothing) {
  Start(kMidnightUtc, 0);
  manager_->ReqIsCheck();
  scene_.Frame();
  EXPECT_EQ(scene_.FindComponent<LumoraCore::HttpClient>(true), nullptr);
  // Nothing was asked, so nothing is marked as answered, and a later start with a host can still
  // send the request.
  EXPECT_EQ(platform::Platform::GetPreferences().GetInt("reqIsCheck", 0), 0);
}

TEST_F(GameManagerTest, QuittingBeforeTheDocumentsLoadWritesNothing) {
  Start(kMidnightUtc, 0);
  int exits = 0;
  auto counter = CallBack<>::Lambda([&exits] { ++exits; });
  EventCentre::AddListener(GameEventType::OnAppExit_NoArgs, counter);
  manager_->OnApplicationQuit();
  // Listeners hear of the exit even though no documents are loaded. It is the saving that is left
  // out, so the folder "Local" is not created.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(LocalDataCtrl::Instance()._PlayerData, nullptr);
  EXPECT_FALSE(platform::Platform::GetFileSystem().Exists("Local"));
  // The callback refers to a local variable of this test, so it must not stay registered after the
  // test ends.
  EventCentre::RemoveListener(GameEventType::OnAppExit_NoArgs, counter);
}

TEST_F(GameManagerTest, QuittingOutsideTheClassroomKeepsUncollectedOfflineIncome) {
  Start(kMidnightUtc, 0);
  auto& documents = LocalDataCtrl::Instance();
  // Filled by hand, because with no documents loaded the quit would write nothing and the stamp
  // could not be tested.
  documents._PlayerData = std::make_unique<PlayerData>();
  documents._PlayState = std::make_unique<PlayState>();
  TimeHelp::Instance().Init();
  int32_t earnedFrom = static_cast<int32_t>(kMidnightUtc - 3600);
  documents._PlayerData->offLineBonusFrom_Timestamp = earnedFrom;
  HangUpGame_Classroom_Ctrl::Instance().IsClassroomOpen = false;
  manager_->OnApplicationQuit();
  // The stamp still points an hour back. Moving it to the time of quitting would lose the income
  // of that hour.
  EXPECT_EQ(documents._PlayerData->offLineBonusFrom_Timestamp, earnedFrom);
}

TEST_F(GameManagerTest, RelaysAndVersionCode) {
  Start(kMidnightUtc, 0);
  int tapped = 0;
  auto onTap = CallBack<OnClickNotificationArgs>::Lambda(
      [&tapped](OnClickNotificationArgs& args) { tapped = args._Type(); });
  EventCentre::AddListener<OnClickNotificationArgs>(GameEventType::OnClickNotification, onTap);
  manager_->OnClickNotification(42);
  EXPECT_EQ(tapped, 42);
  EventCentre::RemoveListener<OnClickNotificationArgs>(GameEventType::OnClickNotification, onTap);
  EXPECT_EQ(GameManager::GetVersionCode(), std::stoi(L_SDK::Tools::GetAppVersionCode()));
}
