// A rewarded ad through the whole game: the play manager, the ad stack and the desktop's ad stand-in.

#include <gtest/gtest.h>

#include <cstdlib>

#include "analytics/GameStatistics.h"
#include "core/economy/EconomyHooks.h"
#include "core/events/EventCentre.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/LocalDataCtrl.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdPlayManager.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"
#include "ui/root/UIRoot.h"

using namespace chalk;

namespace {

struct RecordingHints : UIHints {
  std::vector<std::string>* out = nullptr;
  void ShowText(const std::string& message) override { out->push_back(message); }
};

class RewardedAdTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The three events share one handler body, and the captured type tells them apart. Only the
    // address of the arguments is kept, to show that the caller's own object is passed on and not
    // a copy.
    for (auto type :
         {GameEventType::StartPlayReward, GameEventType::PlayRewardSuc, GameEventType::RewardNotFill})
      EventCentre::AddListener<PlayRewardArgs>(
          type, CallBack<PlayRewardArgs>::Lambda([this, type](PlayRewardArgs& a) {
            events.push_back(EnumName(type));
            seenArgs.push_back(&a);
          }));
    EventCentre::AddListener(GameEventType::RewardClosed_Noargs,
                             CallBack<>::Lambda([this] { events.push_back("RewardClosed_Noargs"); }));
    // The placement fills a moment after the SDK starts.
    ASSERT_TRUE(Ok(driver->Wait(3)));
    // Toasts land in a recorder on the live UI root.
    UIRoot* root = UIRoot::Instance();
    ASSERT_TRUE(root);
    auto* hints = root->GetNode()->AddComponent<RecordingHints>();
    hints->out = &toasts;
    root->_UIHints = hints;
  }
  void Play() {
    // The fixture holds on to the arguments so that their address stays valid for the comparison
    // with seenArgs.
    args = std::make_shared<PlayRewardArgs>("GA.1001.EventValue.1021");
    AdPlayManager::Instance().PlayReward([this] { ++paid; }, args);
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("CHALK_SHOT_DIR")) driver->Shot(std::string(dir) + "/" + name);
  }
  std::vector<std::string> toasts, events;
  std::vector<PlayRewardArgs*> seenArgs;
  std::shared_ptr<PlayRewardArgs> args;
  int paid = 0;
};

TEST_F(RewardedAdTest, AWatchedAdPaysOnceAfterItsCountdown) {
  // The play's two analytics reports name the placement, resolved in the analytics texts.
  std::vector<std::pair<std::string, GA_Helper::Params>> reports;
  GA_Helper::onBuilt = [&reports](const std::string& name, const GA_Helper::Params& params) {
    if (name == "看广告" || name == "广告播放成功") reports.emplace_back(name, params);
  };
  Play();
  EXPECT_TRUE(AdPlayManager::Instance().IsPlayingAD);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  ASSERT_NE(driver->FindNode("StandIn_Ad"), nullptr);
  Shot("ad_counting.png");
  EXPECT_EQ(paid, 0);
  ASSERT_TRUE(Ok(driver->Wait(3)));
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(AdPlayManager::Instance().IsPlayingAD);
  Shot("ad_watched.png");
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_EQ(driver->FindNode("StandIn_Ad"), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"StartPlayReward", "PlayRewardSuc", "RewardClosed_Noargs"}));
  EXPECT_EQ(seenArgs[0], args.get());
  EXPECT_EQ(seenArgs[1], args.get());
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(toasts.empty());
  GA_Helper::onBuilt = nullptr;
  const GA_Helper::Params placement{{"广告位", "关卡礼包"}};
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, GA_Helper::Params>>{{"看广告", placement},
                                                                             {"广告播放成功", placement}}));
}

TEST_F(RewardedAdTest, AnAdClosedEarlyRaisesOnlyTheCloseAndEndsThePlay) {
  Play();
  ASSERT_TRUE(Ok(driver->Wait(1)));
  ASSERT_TRUE(Ok(driver->Tap("StandIn_Ad/Close")));
  // Five seconds outlast the countdown, which pays within 3.5 seconds in the watched case, so a
  // countdown still running after the close would show up as a payment.
  ASSERT_TRUE(Ok(driver->Wait(5)));
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"StartPlayReward", "RewardClosed_Noargs"}));
  EXPECT_FALSE(AdPlayManager::Instance().IsPlayingAD);
  EXPECT_TRUE(toasts.empty());
  // Readiness holds between plays: the next request plays at once.
  Play();
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_NE(driver->FindNode("StandIn_Ad"), nullptr);
}

TEST_F(RewardedAdTest, ASecondRequestTakesOverThePendingResult) {
  int firstPaid = 0;
  AdPlayManager::Instance().PlayReward([&firstPaid] { ++firstPaid; },
                                       PlayRewardArgs("GA.1001.EventValue.1002"));
  // This request comes while the first is pending and replaces its callback: paid becomes 1 and
  // firstPaid stays 0.
  Play();
  ASSERT_TRUE(Ok(driver->Wait(4)));
  EXPECT_EQ(firstPaid, 0);
  EXPECT_EQ(paid, 1);
}

TEST_F(RewardedAdTest, MissingCallbackOrArgumentsDoNothing) {
  AdPlayManager::Instance().PlayReward(nullptr, PlayRewardArgs("x"));
  // The typed empty pointer selects the shared_ptr overload. Neither call gets as far as
  // StartPlayReward or a toast.
  AdPlayManager::Instance().PlayReward([this] { ++paid; }, std::shared_ptr<PlayRewardArgs>());
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(driver->FindNode("StandIn_Ad"), nullptr);
}

TEST_F(RewardedAdTest, TheTtPlayerIsViableUpToTwentyPlaysAndTheDayResetsIt) {
  AdPlayDatas* datas = AdPlayManager::Instance()._Datas();
  ASSERT_NE(datas, nullptr);
  TTADReward player;
  datas->_TTAdPlayTimes = 20;
  EXPECT_TRUE(player.IsViable());
  datas->_TTAdPlayTimes = 21;
  EXPECT_FALSE(player.IsViable());
  // 86400 seconds put the stamp one day back. CheckPassDay then clears the count and moves the
  // stamp forward, so the second call finds the same day and leaves the 4 plays alone.
  datas->_LastInitStamp = 1767225600 - 86400;  // the day before the game's clock
  datas->CheckPassDay();
  EXPECT_EQ(datas->_TTAdPlayTimes, 0);
  EXPECT_GT(datas->_LastInitStamp, 1767225600 - 86400);
  datas->_TTAdPlayTimes = 4;
  datas->CheckPassDay();  // the same day
  EXPECT_EQ(datas->_TTAdPlayTimes, 4);
}

class RewardedAdEnglishTest : public RewardedAdTest {
 protected:
  // The language has to be set before the base SetUp, which starts the game.
  void SetUp() override {
    language_ = "en";
    RewardedAdTest::SetUp();
  }
};

TEST_F(RewardedAdEnglishTest, TheStandInSaysWhatItIsInEnglish) {
  Play();
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  Shot("ad_counting_en.png");
  DriverResult look = driver->Look();
  EXPECT_NE(look.json.find("Ad stand-in"), std::string::npos);
  EXPECT_NE(look.json.find("An ad video would play here"), std::string::npos);
}

}  // namespace
