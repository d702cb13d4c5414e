// The ad stack below the play manager: network choice, weights, the SDK ad manager's queue and countdown,
// and the mediation bridge over a scripted mediation SDK.

#include <gtest/gtest.h>

#include "engine/threads/MainThreadQueue.h"
#include "monetization/MonetizationFixture.h"
#include "monetization/ads/AdCtr.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdRandomCtr.h"
#include "monetization/ads/MediationSdk.h"
#include "monetization/ads/TopOnAD.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/events/EventCenter.h"
#include "support/DeviceLocale.h"
#include "support/LogGuard.h"

#include <thread>

using namespace chalk;
using namespace chalk::L_SDK;
using chalk::test::FakeAd;

namespace {

// Gives each test a controller with no networks registered. The fake networks added to it write
// what they were asked to show into one shared list, as "reward:A_TTAd" or "banner:A_TTAd", so a
// test can check both the choice and the order.
class AdCtrTest : public test::MonetizationFixture {
 protected:
  // Listeners a test put on the SDK bus go with it.
  void TearDown() override {
    // Handlers are registered under this fixture's address and capture locals of the test by
    // reference, so they have to leave the bus before another event is sent.
    EventCenter::RemoveEvent(this);
    MonetizationFixture::TearDown();
  }
  FakeAd* Add(ADTYPE type, bool reward) {
    auto ad = AdBase::CreateObj<FakeAd>(type);
    ad->reward = reward;
    ad->shows = &shows;
    // The controller takes ownership in the next line. The raw pointer is for flipping readiness
    // flags later and is valid only while the controller keeps the ad.
    FakeAd* raw = ad.get();
    ctr.RegisterAd(std::move(ad));
    return raw;
  }
  AdCtr ctr;
  std::vector<std::string> shows;
};

TEST_F(AdCtrTest, AutoRequestWalksTheLanguageTableThenShowsOnTheMediationEntry) {
  Add(ADTYPE::A_Auto, true);
  std::vector<std::string> names;
  EventCenter::AddEvent(this, EventCenterName::PlayAd,
                        EventAction2::Lambda([&names] { names.push_back("PlayAd"); }));
  ctr.ShowRewardAd(ADTYPE::A_Auto);
  EXPECT_EQ(shows, std::vector<std::string>{"reward:A_Auto"});
  EXPECT_EQ(names.size(), 1u);
}

TEST_F(AdCtrTest, ASingleNetworkNotReadyFallsBackOnlyWhenAnotherIsReady) {
  FakeAd* admob = Add(ADTYPE::A_Admob, false);
  FakeAd* tt = Add(ADTYPE::A_TTAd, false);
  ctr.ShowRewardAd(ADTYPE::A_Admob);
  // Neither network is ready, so the request ends without a show instead of being passed on to a
  // network that cannot serve it.
  EXPECT_TRUE(shows.empty());
  tt->reward = true;
  ctr.ShowRewardAd(ADTYPE::A_Admob);
  EXPECT_EQ(shows, std::vector<std::string>{"reward:A_TTAd"});
  // Both are ready now, and the network that was asked for wins over the fallback.
  admob->reward = true;
  shows.clear();
  ctr.ShowRewardAd(ADTYPE::A_Admob);
  EXPECT_EQ(shows, std::vector<std::string>{"reward:A_Admob"});
}

TEST_F(AdCtrTest, EmptyRegistryIsNeverReadyAndShowsNothing) {
  EXPECT_FALSE(ctr.IsRewardAdReady(ADTYPE::A_Auto));
  EXPECT_FALSE(ctr.IsInterAdReady(ADTYPE::A_Auto));
  EXPECT_FALSE(ctr.IsBannerReady(ADTYPE::A_Config));
  // Asking for a show with nothing registered must be harmless on each path: weighted, automatic
  // and banner.
  ctr.ShowRewardAd(ADTYPE::A_Config);
  ctr.ShowInterstitialAd(ADTYPE::A_Auto);
  ctr.ShowBannerAd(ADTYPE::A_Auto);
  EXPECT_TRUE(shows.empty());
}

TEST_F(AdCtrTest, BannerForOneReadyNetworkShowsOnlyThereAndConfigShowsNothing) {
  // The second argument of Add() sets only the reward flag; banner readiness is a flag of its own.
  Add(ADTYPE::A_Admob, false)->banner = true;
  Add(ADTYPE::A_TTAd, false)->banner = true;
  ctr.ShowBannerAd(ADTYPE::A_TTAd);
  EXPECT_EQ(shows, std::vector<std::string>{"banner:A_TTAd"});
  shows.clear();
  // Both banners are ready here, so the empty list comes from the weighted type itself and not
  // from a lack of ads.
  ctr.ShowBannerAd(ADTYPE::A_Config);
  EXPECT_TRUE(shows.empty());
}

TEST_F(AdCtrTest, InterstitialsAreSpacedBySixSeconds) {
  Add(ADTYPE::A_Auto, false)->inter = true;
  // The time of the last interstitial is static and outlives a test, so it is cleared to let the
  // first request through.
  AdInterstitial::lastPlayTime = 0;
  ctr.ShowInterstitialAd(ADTYPE::A_Auto);
  clock->Advance(5);
  GetServerTime::DataStandardTime();
  ctr.ShowInterstitialAd(ADTYPE::A_Auto);
  EXPECT_EQ(shows.size(), 1u);
  // The second request came after 5 s and was refused. One more second makes exactly 6, which is
  // already enough.
  clock->Advance(1);
  GetServerTime::DataStandardTime();
  ctr.ShowInterstitialAd(ADTYPE::A_Auto);
  EXPECT_EQ(shows.size(), 2u);
}

TEST_F(AdCtrTest, TheThirdWeightedPickOfOneNetworkIsReplacedAndTheRunRestarts) {
  // Both language lists hold the same single network, so the device's language cannot change the
  // pick, and the run limit is 2.
  ASSERT_TRUE(AdRandomCtr::InitRandomConfig(
      R"({"cn":{"key":["A_TTAd"],"value":[3]},"other":{"key":["A_TTAd"],"value":[3]},"oneAdPlayMaxCount":2})"));
  Add(ADTYPE::A_TTAd, true);
  Add(ADTYPE::A_Admob, true);
  ctr.ShowRewardAdConfig();
  ctr.ShowRewardAdConfig();
  EXPECT_EQ(ctr.lookCount.type, ADTYPE::A_TTAd);
  EXPECT_EQ(ctr.lookCount.count, 2);
  ctr.ShowRewardAdConfig();
  // The first two picks bring the run of A_TTAd to 2. The third would exceed the limit, so it is
  // replaced and the run starts over at A_Auto with 0. It still shows an ad, which makes three
  // shows.
  EXPECT_EQ(ctr.lookCount.type, ADTYPE::A_Auto);
  EXPECT_EQ(ctr.lookCount.count, 0);
  EXPECT_EQ(shows.size(), 3u);
}

// The Chinese tables and weights are Simplified Chinese's; a Traditional Chinese device gets the others.
TEST_F(AdCtrTest, OnlySimplifiedChineseDevicesGetTheChineseTablesAndWeights) {
  // The two adjacent literals join into one JSON text. Its reward and interstitial lists name a
  // different network for each language group, so the recorded show tells which list was used.
  ASSERT_TRUE(AdRandomCtr::InitRandomConfig(
      R"({"cn":{"key":["A_TTAd"],"value":[1]},"other":{"key":["A_Admob"],"value":[1]},"InterstitialAd":)"
      R"({"cn":{"key":["A_TTAd"],"value":[1]},"other":{"key":["A_Admob"],"value":[1]}}})"));
  Add(ADTYPE::A_TTAd, true)->inter = true;
  Add(ADTYPE::A_Admob, true)->inter = true;
  struct Case {
    const char* locale;
    bool chinese;
  };
  // Script counts before region: zh-Hans-HK is Simplified although plain zh_HK is Traditional. The
  // cases also mix underscores with hyphens, and names with and without an encoding suffix.
  for (const Case c : {Case{"zh_CN.UTF-8", true}, Case{"zh_SG", true}, Case{"zh-Hans-HK", true},
                       Case{"zh_TW.UTF-8", false}, Case{"zh_HK.UTF-8", false}, Case{"zh_MO", false},
                       Case{"zh-Hant", false}, Case{"en_US.UTF-8", false}}) {
    test::DeviceLocale locale(c.locale);
    const ADTYPE first = c.chinese ? ADTYPE::A_TTAd : ADTYPE::A_Admob;
    EXPECT_EQ(AdReward::FallbackTable().front(), first) << c.locale;
    EXPECT_EQ(AdInterstitial::FallbackTable().front(), first) << c.locale;
    EXPECT_EQ(AdBanner::FallbackTable().front(), first) << c.locale;
    shows.clear();
    // The clock stands still across the cases, so the run counts and the last interstitial time
    // must be cleared. Otherwise the repeat limit or the six-second spacing could decide a later
    // case instead of the locale.
    ctr.lookCount = {};
    ctr.lookInterstitialCount = {};
    AdInterstitial::lastPlayTime = 0;
    ctr.ShowRewardAdConfig();
    ctr.ShowInterstitialAdConfig();
    const std::string name = c.chinese ? "A_TTAd" : "A_Admob";
    EXPECT_EQ(shows, (std::vector<std::string>{"reward:" + name, "inter:" + name})) << c.locale;
  }
}

TEST_F(AdCtrTest, ATakenKeyIsNotRegisteredAgain) {
  Add(ADTYPE::A_Auto, true);
  test::ExpectLog("已经创建过了");
  // This overload is given the registry and looks the key up first. A taken key yields null and a
  // log line, and leaves the existing entry alone.
  EXPECT_EQ(AdBase::CreateObj<FakeAd>(ADTYPE::A_Auto, ctr.m_AdDic), nullptr);
  EXPECT_EQ(ctr.m_AdDic.Count(), 1u);
}

TEST_F(AdCtrTest, AnAdapterWithoutBridgeIsNeverReadyButStillNamesItsVideo) {
  auto bare = AdBase::CreateObj<AdBase>(ADTYPE::A_Admob);
  std::string named;
  EventCenter::AddEvent(
      this, EventCenterName::PlayVideoName,
      EventAction::Lambda([&named](const std::any& a) { named = std::any_cast<std::string>(a); }));
  // The any_cast in the handler above names the exact type: the event must carry a std::string,
  // and a const char* would make the cast throw.
  EXPECT_FALSE(bare->IsRewardAdReady(ADTYPE::A_Auto));
  EXPECT_FALSE(bare->IsInterAdReady(ADTYPE::A_Auto));
  // The name event goes out although there is nothing to show, so a listener cannot take it as
  // proof that a video plays.
  bare->ShowRewardAd(ADTYPE::A_Auto);
  EXPECT_EQ(named, "A_Admob");
}

// ---- weights ----

TEST_F(AdCtrTest, WeightsAreReadInHundredsAndPickedByTheirRunningSums) {
  ASSERT_TRUE(AdRandomCtr::InitRandomConfig(
      R"({"cn":{"key":["A_TTAd","A_Admob"],"value":[3,5]},"other":{"key":[],"value":[]}})"));
  ASSERT_EQ(AdRandomCtr::cn.size(), 2u);
  // Weights are scaled by 100 when read, so 3 becomes 300 and 5 becomes 500. The item field holds
  // the entry's position in the list.
  EXPECT_EQ(AdRandomCtr::cn[0].Weight, 300);
  EXPECT_EQ(AdRandomCtr::cn[1].Weight, 500);
  EXPECT_EQ(AdRandomCtr::cn[1].item, 1);
  // The text has no interstitial block; that leaves its list empty without failing the read.
  EXPECT_TRUE(AdRandomCtr::cnInterstitialAd.empty());
  struct Case {
    int64_t draw;
    const char* picked;
  };
  // The running sums are 300 and 800. A draw strictly between 0 and 300 picks the first entry, and
  // one strictly between 300 and 800 the second. The borders 0 and 300 belong to neither and give
  // null, so callers must be ready for no pick.
  for (Case c : {Case{1, "A_TTAd"}, Case{299, "A_TTAd"}, Case{301, "A_Admob"}, Case{799, "A_Admob"},
                 Case{0, nullptr}, Case{300, nullptr}}) {
    const ItemRandomObject* hit = AdRandomCtr::PickByDraw(AdRandomCtr::cn, c.draw);
    if (!c.picked)
      EXPECT_EQ(hit, nullptr) << c.draw;
    else
      EXPECT_EQ(hit ? hit->name : "none", c.picked) << c.draw;
  }
}

TEST_F(AdCtrTest, FlawedWeightsLeaveNoListInUse) {
  test::ExpectLog("ad weights unreadable");
  // The flaws are text that is not JSON, an unknown network name, two keys with a single value,
  // and a missing "other" group. In the last one the "cn" group is fine by itself, yet it must not
  // stay in use either.
  for (const char* text :
       {"not json", R"({"cn":{"key":["A_Nobody"],"value":[1]},"other":{"key":[],"value":[]}})",
        R"({"cn":{"key":["A_TTAd","A_GDT"],"value":[1]},"other":{"key":[],"value":[]}})",
        R"({"cn":{"key":["A_TTAd"],"value":[1]}})"}) {
    EXPECT_FALSE(AdRandomCtr::InitRandomConfig(text)) << text;
    EXPECT_TRUE(AdRandomCtr::cn.empty() && AdRandomCtr::other.empty()) << text;
  }
  // The app's own file reads.
  EXPECT_TRUE(AdRandomCtr::InitRandomConfig());
  EXPECT_FALSE(AdRandomCtr::cn.empty());
}

TEST_F(AdCtrTest, GetRandomListOfTheWholeSizeIsTheListItself) {
  AdRandomCtr::InitRandomConfig(
      R"({"cn":{"key":["A_TTAd","A_Admob"],"value":[3,5]},"other":{"key":[],"value":[]}})");
  std::vector<ItemRandomObject> out;
  // Asking for as many entries as there are returns the input list and not the out buffer, so the
  // result may alias the static weights and must not be changed through the pointer.
  EXPECT_EQ(AdRandomCtr::GetRandomList(&AdRandomCtr::cn, 2, out), &AdRandomCtr::cn);
  EXPECT_EQ(AdRandomCtr::GetRandomList(&AdRandomCtr::cn, 1, out)->size(), 1u);
}

// ---- the SDK ad manager ----

class AdManagerTest : public test::MonetizationFixture {
 protected:
  // The manager is a shared instance that the fixture only borrows, so Init() runs before each
  // test. The close hooks are static and are set again each time to write into the current test's
  // list.
  void SetUp() override {
    MonetizationFixture::SetUp();
    manager = AdManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Init();
    AdManager::OnRewardClose = [this] { order.push_back("close"); };
    AdManager::OnAdClose = [this] { order.push_back("adclose"); };
  }
  AdManager* manager = nullptr;
  std::vector<std::string> order;
};

TEST_F(AdManagerTest, ReportsRunInArrivalOrderAndARewardPaysOnce) {
  manager->ShowRewardAd([this](bool ok) { order.push_back(ok ? "reward" : "fail"); }, ADTYPE::A_Auto);
  EventCenter::SendEvent(EventCenterName::RewardComplete);
  EventCenter::SendEvent(EventCenterName::RewardClose);
  EventCenter::SendEvent(EventCenterName::RewardComplete);  // a second report of the same play
  // The events have only been queued at this point. Callbacks and hooks run inside Tick(), on the
  // thread that calls it.
  EXPECT_TRUE(order.empty());
  manager->Tick(0);
  // One close report runs both hooks, in this order. The second completion finds the callback
  // already used and adds nothing.
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "close", "adclose"}));
}

TEST_F(AdManagerTest, TheRewardMayFollowTheClose) {
  manager->ShowRewardAd([this](bool ok) { order.push_back(ok ? "reward" : "fail"); }, ADTYPE::A_Auto);
  // The ad closes before its reward is reported. The pending callback has to survive the close and
  // the tick after it, or the player's reward would be lost.
  manager->NativeRewardClose("");
  manager->Tick(0);
  manager->OnRewardComplete({});
  manager->Tick(0);
  EXPECT_EQ(order, (std::vector<std::string>{"close", "adclose", "reward"}));
  order.clear();
  manager->NativeRewardComplete("");
  manager->Tick(0);
  EXPECT_EQ(order, (std::vector<std::string>{"close", "adclose"}));  // the callback has run already
}

TEST_F(AdManagerTest, AFailureRunsTheCallbackWithFalseAndTheCloseHooks) {
  manager->ShowRewardAd([this](bool ok) { order.push_back(ok ? "reward" : "fail"); }, ADTYPE::A_Auto);
  EventCenter::SendEvent(EventCenterName::RewardFail);
  manager->Tick(0);
  // A failure runs the close hooks by itself; no separate close event was sent.
  EXPECT_EQ(order, (std::vector<std::string>{"fail", "close", "adclose"}));
}

TEST_F(AdManagerTest, InterstitialWaitRunsOutAtZeroAndNeverForAWaitOfZero) {
  EXPECT_FALSE(manager->IsInterAd_WaitTimeOk());
  manager->Tick(179.5f);
  EXPECT_FALSE(manager->isInterstitialWaitTimeOK);
  // The first wait is 179.5 + 0.5 = 180 s, and reaching 0 already counts as run out. From then on
  // the wait is 5 s, so the 4 s tick after the next show is not enough.
  manager->Tick(0.5f);  // exactly 0 left
  EXPECT_TRUE(manager->isInterstitialWaitTimeOK);
  EXPECT_FLOAT_EQ(manager->interstitialAdWaitTime, 5);
  manager->ShowInterstitialAd_WaitTime(nullptr);
  EXPECT_FALSE(manager->isInterstitialWaitTimeOK);
  manager->Tick(4);
  EXPECT_FALSE(manager->isInterstitialWaitTimeOK);
  manager->SetInterstitialAdWaitTime(0);
  // A wait of 0 means no countdown at all: 10 * 100 s pass and the flag stays false.
  for (int i = 0; i < 10; ++i) manager->Tick(100);
  EXPECT_FALSE(manager->isInterstitialWaitTimeOK);
}

// ---- the mediation bridge over a scripted SDK ----

class ScriptedSdk final : public MediationSdk {
 public:
  // The counters and the stored reward listener are all that the tests read; the other overrides
  // accept their calls and do nothing. With ready left at false, each readiness check takes the
  // path that may ask for a reload.
  int inits = 0, rewardLoads = 0;
  bool ready = false;
  MediationListener reward;
  void SetDebugLog(bool) override {}
  void SetChannel(const std::string&) override {}
  void InitSdk(const std::string&, const std::string&) override { ++inits; }
  void SetRewardListener(MediationListener l) override { reward = std::move(l); }
  void AddAutoLoadReward(const std::string&) override { ++rewardLoads; }
  bool IsRewardReady(const std::string&) override { return ready; }
  std::string RewardStatus(const std::string&) override { return {}; }
  void ShowReward(const std::string&, const AdExtras&) override {}
  void SetInterstitialListener(MediationListener) override {}
  void AddAutoLoadInterstitial(const std::string&) override {}
  bool IsInterstitialReady(const std::string&) override { return false; }
  std::string InterstitialStatus(const std::string&) override { return {}; }
  void ShowInterstitial(const std::string&, const AdExtras&) override {}
  void SetBannerListener(MediationListener) override {}
  void LoadBanner(const std::string&, const AdExtras&) override {}
  void ShowBannerAtBottom(const std::string&) override {}
  void HideBanner(const std::string&) override {}
};

TEST_F(AdManagerTest, ReadinessChecksReloadAtMostEveryTwoSeconds) {
  auto owned = std::make_unique<ScriptedSdk>();
  // Install() takes the ownership, so the pointer for reading the counters is taken beforehand.
  ScriptedSdk* sdk = owned.get();
  MediationSdk::Install(std::move(owned));
  TopOnAdAdapter bridge;
  bridge.rewardedID = "r";
  // A last load time of 0 makes the first check overdue, so it may request a load at once.
  bridge.lastLoadTime = 0;
  GetServerTime::DataStandardTime();
  EXPECT_FALSE(bridge.IsRewardAdReady(ADTYPE::A_Auto));
  clock->Advance(1);
  GetServerTime::DataStandardTime();
  // Only 1 s after the first request, so this check must not ask again; the single load counted
  // below covers both checks.
  EXPECT_FALSE(bridge.IsRewardAdReady(ADTYPE::A_Auto));
  Frames(90);  // the reload request waits 1 s
  EXPECT_EQ(sdk->rewardLoads, 1);
  clock->Advance(2);
  GetServerTime::DataStandardTime();
  EXPECT_FALSE(bridge.IsRewardAdReady(ADTYPE::A_Auto));
  Frames(90);
  EXPECT_EQ(sdk->rewardLoads, 2);
}

TEST_F(AdManagerTest, TheBridgeTurnsRewardAndCloseIntoBusEventsOnTheMainThread) {
  auto owned = std::make_unique<ScriptedSdk>();
  ScriptedSdk* sdk = owned.get();
  MediationSdk::Install(std::move(owned));
  // The adapter is static. Clearing it makes Create() build a new one that starts the SDK
  // installed above, which the init count confirms.
  TopOnAdAdapter::Adapter = nullptr;
  TopOnAdAdapter* bridge = TopOnAdAdapter::Create();
  EXPECT_EQ(sdk->inits, 1);
  EXPECT_EQ(bridge->rewardedID, "b00desktopreward");
  for (auto name :
       {EventCenterName::TopOnEcpm, EventCenterName::RewardComplete, EventCenterName::RewardClose})
    EventCenter::AddEvent(
        this, name, EventAction::Lambda([this, name](const std::any&) { order.push_back(EnumName(name)); }));
  // The reports come from a foreign thread, as a mediation SDK may deliver them. They may only
  // post to the main queue there.
  std::thread sdkThread([sdk] {
    sdk->reward.onReward("r", "{}", 0.5);
    sdk->reward.onClose("r", "{}");
  });
  sdkThread.join();
  // The join makes it safe to read the list from this thread. It is still empty, so no handler ran
  // on the SDK's thread; the drain then runs them here.
  EXPECT_TRUE(order.empty());
  SdkMainQueue().Drain();
  // One reward report becomes two events, the revenue one before the completion, and the close
  // follows.
  EXPECT_EQ(order, (std::vector<std::string>{"TopOnEcpm", "RewardComplete", "RewardClose"}));
}

TEST_F(AdManagerTest, AnIncompleteMediationAssetNeverStartsTheSdk) {
  TopOnCfg cfg;
  // With true as the second argument the "android" section is read. An empty key fails, a file
  // holding only "ios" fails, and both values must be filled for success.
  EXPECT_FALSE(TopOnAdAdapter::ReadConfig(R"({"android":{"appId":"x","appKey":""}})", true, cfg));
  EXPECT_FALSE(TopOnAdAdapter::ReadConfig(R"({"ios":{"appId":"x","appKey":"y"}})", true, cfg));
  EXPECT_TRUE(TopOnAdAdapter::ReadConfig(R"({"android":{"appId":"x","appKey":"y"}})", true, cfg));
  TopOnAdAdapter bridge;
  // This bridge was built directly and has no ad ids set. It still reports its banner as ready,
  // while the reward needs more than that.
  EXPECT_TRUE(bridge.IsBannerReady(ADTYPE::A_Auto));
  EXPECT_FALSE(bridge.IsRewardAdReady(ADTYPE::A_Auto));
}

}  // namespace
