#pragma once
// The SDK fixture with the app's resources mounted and a fake ad network to register, for the ad and
// purchase tests that run without the whole game.

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "monetization/ads/AdBase.h"
#include "sdk/SdkFixture.h"

namespace chalk::test {

class MonetizationFixture : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Assets::Instance().Mount(std::string(CHALK_BUNDLE_DIR) + "/resources.zip", "resources");
    Assets::Instance().Mount(std::string(CHALK_BUNDLE_DIR) + "/prefabs.zip", "prefabs");
  }
};

// A network whose readiness the test sets; it records what it was asked to show.
class FakeAd : public L_SDK::AdBase {
 public:
  bool reward = false, inter = false, banner = false;
  std::vector<std::string>* shows = nullptr;
  bool IsRewardAdReady(L_SDK::ADTYPE) override { return reward; }
  bool IsInterAdReady(L_SDK::ADTYPE) override { return inter; }
  bool IsBannerReady(L_SDK::ADTYPE) override { return banner; }
  void ShowRewardAd(L_SDK::ADTYPE) override { Record("reward"); }
  void ShowInterstitialAd(L_SDK::ADTYPE) override { Record("inter"); }
  void ShowBannerAd(L_SDK::ADTYPE) override { Record("banner"); }

 private:
  void Record(const std::string& what) {
    if (shows) shows->push_back(what + ":" + EnumName(adType));
  }
};

}  // namespace chalk::test
