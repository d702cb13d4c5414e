#pragma once
// The ad-mediation network in the ad stack: its registration under A_Auto, its adapter, and the bridge that
// reads the placement ids from "TopOnAsset", starts the mediation SDK, keeps a rewarded video and an
// interstitial loading, answers readiness, shows ads and turns the SDK's callbacks into SDK bus events.

#include <cstdint>
#include <string>

#include "monetization/ads/AdBase.h"

namespace chalk {

class MediationSdk;

// The settings asset's config of one platform.
struct TopOnCfg {
  std::string appId, appKey, InterteristalCodeID, RewardVideoCodeID, BannerCodeID, AdmobID, Name;
};

class TopOnRegister {
 public:
  static void OnBeforeSceneLoadRuntimeMethod();
};

class TopOnAD : public L_SDK::AdBase {
 public:
  static TopOnAD* Create(L_SDK::ADTYPE adType, L_SDK::AdRegistry& registry);
  void Init() override;
  void RegisterInit() override;
};

class TopOnAdAdapter : public L_SDK::IAdInterface {
 public:
  static TopOnAdAdapter* Adapter;
  static TopOnAdAdapter* Create();

  bool isLoadReward = false;
  std::string appid, appKey, rewardedID, interstitialID, bannerID;
  int64_t lastLoadTime = 0;
  bool rewardVideoAdLoadSuccess = false;

  void Init() override;
  void RetryInitSdk() override {}
  bool IsBannerReady(L_SDK::ADTYPE) override { return true; }
  void ShowBannerAd(L_SDK::ADTYPE) override;
  void HideBannerAd() override;
  bool IsCubeReady(L_SDK::ADTYPE) override { return false; }
  void ShowClueAd(L_SDK::ADTYPE) override {}
  void HideClueAd() override {}
  bool IsInterAdReady(L_SDK::ADTYPE) override;
  bool IsInterAd_WaitTimeReady(L_SDK::ADTYPE) override { return false; }
  void ShowInterstitialAd_WaitTime(L_SDK::ADTYPE) override {}
  void ShowInterstitialAd(L_SDK::ADTYPE) override;
  bool IsRewardAdReady(L_SDK::ADTYPE) override;
  void ShowRewardAd(L_SDK::ADTYPE) override;
  void ShowRewardAdConfig() override {}
  void ShowRewardAd2() override {}
  bool IsFullScreenVideoAdReady() override { return false; }
  void ShowFullScreenVideoAd() override {}
  void ShowExpressFeedAd(L_SDK::ADTYPE) override {}
  void HideExpressFeedAd() override {}
  bool IsExpressFeedReady(L_SDK::ADTYPE) override { return false; }
  void OnExitGame() override {}

  // The SDK's progress per ad source, logged only (nothing subscribes them).
  void startLoadingADSource(const std::string& placementId, const std::string& callbackInfo);
  void finishLoadingADSource(const std::string& placementId, const std::string& callbackInfo);
  void failToLoadADSource(const std::string& placementId, const std::string& callbackInfo,
                          const std::string& code, const std::string& message);
  void startBiddingADSource(const std::string& placementId, const std::string& callbackInfo);
  void finishBiddingADSource(const std::string& placementId, const std::string& callbackInfo);
  void failBiddingADSource(const std::string& placementId, const std::string& callbackInfo,
                           const std::string& code, const std::string& message);

  // The rewarded placement is added to the automatic loading t seconds from now.
  void RequestRewardLoad(float t);
  static bool ReadConfig(const std::string& json, bool android, TopOnCfg& out);

 private:
  MediationSdk& Sdk();
};

}  // namespace chalk
