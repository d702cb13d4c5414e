// The SDK test scene against the ad stand-in: the reward line only for a rewarded play, and the rewarded
// close taken from the ad manager once the scene has started.
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "devtools/sdktest/SdkTest.h"
#include "monetization/ads/AdManager.h"
#include "sdk/events/EventCenter.h"
#include "support/GameFixture.h"

namespace chalk::test {
namespace {

using SdkScene = L_SDK::Test;

class SdkTestScene : public GameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    settings_file_ =
        std::filesystem::temp_directory_path() / ("chalk-sdktest-" + std::to_string(::getpid()) + ".json");
    std::ofstream(settings_file_) << R"({"standins": {"ad": ")" << GetParam() << R"("}})";
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove(settings_file_);
  }
  // Every text the label shows over the next seconds.
  std::set<std::string> Watch(double seconds) {
    std::set<std::string> seen;
    for (int frame = 0; frame < seconds * 60; ++frame) {
      EXPECT_TRUE(Ok(driver->Wait(1.0 / 60)));
      seen.insert(text_);
    }
    return seen;
  }
  bool WaitForRewardAd() {
    for (int i = 0; i < 40 && !AdManager::Instance()->IsRewardAdOk(L_SDK::ADTYPE::A_Auto); ++i)
      driver->Wait(0.25);
    return AdManager::Instance()->IsRewardAdOk(L_SDK::ADTYPE::A_Auto);
  }
  std::string text_;
};

TEST_P(SdkTestScene, TheRewardLineShowsOnlyForARewardedPlay) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start", 30)));
  SdkScene::Start(&text_);
  // The scene's own handler is now the only one of the rewarded close.
  EXPECT_EQ(L_SDK::EventCenter::Count(EnumName(EventCenterName::RewardClose)), 1u);
  ASSERT_TRUE(WaitForRewardAd());
  SdkScene::Btn_ShowRewardAd();
  auto seen = Watch(8);
  bool rewarded = std::string(GetParam()) == "fill";
  EXPECT_EQ(seen.count("服务器配置广告->发放了奖励") > 0, rewarded);
}

INSTANTIATE_TEST_SUITE_P(AdStandIn, SdkTestScene, ::testing::Values("fill", "fail"));

TEST(SdkTestHandlers, ResultsAndLevelsGoToTheLabel) {
  std::string text;
  SdkScene::m_Text = &text;
  SdkScene::RewardAdResult(false);
  EXPECT_EQ(text, "服务器配置广告->未发放奖励");
  SdkScene::RewardAdResult(true);
  EXPECT_EQ(text, "服务器配置广告->发放了奖励");
  SdkScene::Btn_updateLevelEvent();
  SdkScene::Btn_updateLevelEvent();
  EXPECT_EQ(SdkScene::level, 2);
  SdkScene::Btn_GDTActionTrack(14);  // nothing
  SdkScene::OnNotificationClick(7);
  EXPECT_EQ(text, "这是点击通知的ID:7");
}

}  // namespace
}  // namespace chalk::test
