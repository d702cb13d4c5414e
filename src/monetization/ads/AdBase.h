#pragma once
// The base of every ad network adapter: the network's own set-up in Init and RegisterInit, and every show
// and readiness request forwarded to a bridge (the mediation bridge, or a bridge to an Android class).
// Also the registry the ad controller keeps its adapters in, in the order they were added.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "monetization/ads/AdTypes.h"

namespace chalk::L_SDK {

class AdBase;

// ADTYPE -> adapter, one entry per key, walked in insertion order.
class AdRegistry {
 public:
  bool Contains(ADTYPE key) const { return Get(key) != nullptr; }
  AdBase* Get(ADTYPE key) const;
  void Add(ADTYPE key, std::unique_ptr<AdBase> ad) { entries_.emplace_back(key, std::move(ad)); }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  std::vector<ADTYPE> Keys() const;
  template <class F>
  void ForEach(F&& visit) const {
    for (const auto& [key, ad] : entries_)
      if (ad) visit(key, *ad);
  }

 private:
  std::vector<std::pair<ADTYPE, std::unique_ptr<AdBase>>> entries_;
};

class AdBase : public IAdInterface {
 public:
  bool IsInitOk = false;
  IAdInterface* m_IAd = nullptr;  // the bridge requests go to (it outlives the adapter); none until made
  std::string AppID;
  ADTYPE adType = ADTYPE::A_Auto;

  void Init() override {}
  virtual void RegisterInit() {}
  void RetryInitSdk() override {}
  virtual void Update() {}
  bool IsBannerReady(ADTYPE) override;
  void ShowBannerAd(ADTYPE) override;
  void HideBannerAd() override;
  bool IsCubeReady(ADTYPE) override;
  void ShowClueAd(ADTYPE) override;
  void HideClueAd() override;
  bool IsInterAdReady(ADTYPE) override;
  bool IsInterAd_WaitTimeReady(ADTYPE adtype) override;
  void ShowInterstitialAd_WaitTime(ADTYPE adtype) override;
  void ShowInterstitialAd(ADTYPE adtype) override;
  bool IsRewardAdReady(ADTYPE adtype) override;
  void ShowRewardAd(ADTYPE adtype) override;
  void ShowRewardAdConfig() override;
  void ShowRewardAd2() override;
  bool IsFullScreenVideoAdReady() override;
  void ShowFullScreenVideoAd() override;
  bool IsExpressFeedReady(ADTYPE adtype) override;
  void ShowExpressFeedAd(ADTYPE adtype) override;
  void HideExpressFeedAd() override;
  void OnExitGame() override;
  virtual void LoginAccount() {}

  // Makes an adapter of the class with its key and runs its Init.
  template <class T>
  static std::unique_ptr<T> CreateObj(ADTYPE type) {
    auto ad = std::make_unique<T>();
    ad->adType = type;
    ad->Init();
    return ad;
  }
  // The same, added to the registry; none (and a warning) when the key is taken.
  template <class T>
  static T* CreateObj(ADTYPE type, AdRegistry& registry) {
    if (registry.Contains(type)) {
      spdlog::warn("== 已经创建过了:{}", EnumName(type));
      return nullptr;
    }
    auto ad = CreateObj<T>(type);
    T* raw = ad.get();
    registry.Add(type, std::move(ad));
    return raw;
  }
  // The settings asset of the running platform and channel as JSON text; none, with a native alert to the
  // developer, when the channel is unset or wrong or the asset is missing.
  static std::optional<std::string> GetConfig(const std::string& className, const std::string& assetName,
                                              std::string& jsonStr);
  static void CheckID(ADTYPE type, const std::vector<std::string>* appID);
};

// A bridge to a network's Android class. The desktop carries no ad network classes, so it answers as an
// absent class does: not ready, shows nothing.
class AdAndroid : public IAdInterface {
 public:
  std::string javaClass;
  bool hasClass = false;

  AdAndroid* Init(const std::string& jsonConfig, const std::string& androidJavaClass);
  void Init() override {}
  void RetryInitSdk() override { Call("retryInitSdk"); }
  bool IsBannerReady(ADTYPE) override { return Call("isBannerReady"); }
  void ShowBannerAd(ADTYPE) override { Call("showBanner"); }
  void HideBannerAd() override { Call("hideBanner"); }
  bool IsCubeReady(ADTYPE) override { return Call("isCubeReady"); }
  void ShowClueAd(ADTYPE) override { Call("showCube"); }
  void HideClueAd() override { Call("hideCube"); }
  bool IsInterAdReady(ADTYPE) override { return Call("isInterstitialReady"); }
  bool IsInterAd_WaitTimeReady(ADTYPE) override { return Call("isInterstitialReady"); }
  void ShowInterstitialAd_WaitTime(ADTYPE) override { Call("showInterteristal"); }
  void ShowInterstitialAd(ADTYPE) override { Call("showInterteristal"); }
  bool IsRewardAdReady(ADTYPE) override { return Call("isRewardVideoReady"); }
  void ShowRewardAd(ADTYPE) override { Call("showRewardVideo"); }
  void ShowRewardAdConfig() override { Call("showRewardVideo"); }
  void ShowRewardAd2() override { Call("showRewardVideo"); }
  bool IsFullScreenVideoAdReady() override { return Call("isFullScreenVideoReady"); }
  void ShowFullScreenVideoAd() override { Call("showFullScreenVideo"); }
  void ShowExpressFeedAd(ADTYPE) override { Call("showExpressFeedAd"); }
  void HideExpressFeedAd() override { Call("hideExpressFeedAd"); }
  bool IsExpressFeedReady(ADTYPE) override { return Call("isExpressFeedReady"); }
  void OnExitGame() override { Call("OnExit"); }

  // The static methods called so far, for tests ("class.method").
  std::vector<std::string> calls;

 private:
  bool Call(const std::string& method);
};

// Networks reached through the mediation SDK instead: their registration hooks add nothing.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments name classes and members
#define CHALK_EMPTY_AD_NETWORK(Name)           \
  class Name : public AdBase {                 \
   public:                                     \
    static void Create(ADTYPE, AdRegistry&) {} \
  };
// NOLINTEND(bugprone-macro-parentheses)
CHALK_EMPTY_AD_NETWORK(EngineAdMgr)
CHALK_EMPTY_AD_NETWORK(VungleAdMgr)
CHALK_EMPTY_AD_NETWORK(MintegralAdMgr)
CHALK_EMPTY_AD_NETWORK(M4399Ads)
#undef CHALK_EMPTY_AD_NETWORK

class Google_AdmobAdMgr : public AdBase {
 public:
  static Google_AdmobAdMgr* Instance;
  bool m_init = false;
  static void Create(ADTYPE, AdRegistry&) {}
  std::string GetAdMobAppId() { return {}; }
};

class TTAdsMgr : public AdBase {
 public:
  static TTAdsMgr* Instance;
  static void Create(ADTYPE, AdRegistry&) {}
  // Entry points of the native side (any thread): they only send SDK bus events.
  void TTCallBack(const std::string& str);
  void LogCallBack(const std::string& str);
  void InitCallBack(const std::string&) { IsInitOk = true; }
  void InterstitialClose(const std::string&);
  void RewardClose(const std::string&);
  void RewardCallBack(bool flag);
};

class TanvADManager : public AdBase {
 public:
  static TanvADManager* Instance;
  static void Create(ADTYPE, AdRegistry&) {}
  void GetTanvADConfig();
  void LoadRecommendAd() {}
  void ReLoadReward() {}
};

class GDTAdsMgr : public AdBase {
 public:
  void OnEvent(const std::string&, const std::string&) {}
};

}  // namespace chalk::L_SDK
