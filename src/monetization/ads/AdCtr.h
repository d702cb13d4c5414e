#pragma once
// The network controller behind the SDK ad manager: the registry of ad networks by ADTYPE and the rules
// that choose the network for every show request: a named network, any ready one (tried in a fixed order
// per system language) or a weighted pick with a cap on repeats.

#include <cstdint>
#include <string>
#include <vector>

#include "monetization/ads/AdBase.h"

namespace chalk::L_SDK {

struct LookCount {
  ADTYPE type = ADTYPE::A_Auto;  // the network the weighted path picked last
  int32_t count = 0;             // how many weighted picks in a row chose it
};

class AdCtr : public IAdInterface {
 public:
  LookCount lookCount;
  LookCount lookInterstitialCount;
  AdRegistry m_AdDic;

  void RegisterAd(std::unique_ptr<AdBase> ad);
  void Init() override;
  void Update();
  void OnExitGame() override;
  void LoginAccount();
  void RetryInitSdk() override {}

  bool IsBannerReady(ADTYPE adtype) override;
  void ShowBannerAd(ADTYPE adtype) override;
  void HideBannerAd() override;
  bool IsCubeReady(ADTYPE adtype) override;
  void ShowClueAd(ADTYPE adtype) override;
  void HideClueAd() override;
  bool IsInterAdReady(ADTYPE adtype) override;
  void ShowInterstitialAd(ADTYPE adtype) override;
  void ShowInterstitialAdConfig();
  bool IsInterAd_WaitTimeReady(ADTYPE) override { return false; }
  void ShowInterstitialAd_WaitTime(ADTYPE) override {}
  bool IsRewardAdReady(ADTYPE adtype) override;
  bool IsRewardAdOk2(ADTYPE adtype);
  void ShowRewardAd(ADTYPE adtype) override;
  void ShowRewardAdConfig() override;
  void ShowRewardAd2() override;
  bool IsFullScreenVideoAdReady() override { return false; }
  void ShowFullScreenVideoAd() override {}
  bool IsExpressFeedReady(ADTYPE adtype) override;
  void ShowExpressFeedAd(ADTYPE adtype) override;
  void HideExpressFeedAd() override;
};

// Readiness of one form across the registry; `names` gets the ready networks, each followed by ",".
enum class AdForm { Reward, Interstitial, Banner, Cube, Feed };
bool AdReady(const AdRegistry& ads, AdForm form, ADTYPE adtype, std::string* names = nullptr);

class AdReward {
 public:
  static void ShowRewardAd(AdCtr& ctr, ADTYPE adtype);
  static bool RewardVideoShow(AdCtr& ctr, ADTYPE adtype);
  static void ShowRewardAdConfig(AdCtr& ctr);
  static ADTYPE GetRewardOkExclude(const AdRegistry& ads, ADTYPE exclude);
  static std::vector<ADTYPE> FallbackTable();
};

class AdInterstitial {
 public:
  static inline int64_t lastPlayTime = 0;
  static void ShowInterstitialAd(AdCtr& ctr, ADTYPE adtype);
  static bool InterstitialShow(AdCtr& ctr, ADTYPE adtype);
  static void ShowInterstitialAdConfig(AdCtr& ctr);
  static ADTYPE GetInterstitialOkExclude(const AdRegistry& ads, ADTYPE exclude);
  static std::vector<ADTYPE> FallbackTable();
  // Fewer than 6 s of the SDK clock since the last interstitial started.
  static bool TooSoon();
};

class AdBanner {
 public:
  static void ShowBannerAd(AdCtr& ctr, ADTYPE adtype);
  static void ShowCubeBannerAd(AdCtr& ctr, ADTYPE adtype);
  static void ShowExpressFeedAd(AdCtr& ctr, ADTYPE adtype);
  static std::vector<ADTYPE> FallbackTable();
};

// The fixed weight of a network in the exclusion pick.
int32_t GetAdLoacWeight(ADTYPE type);

}  // namespace chalk::L_SDK
