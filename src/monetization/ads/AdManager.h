#pragma once
// The SDK's ad facade: every ad request of the program goes through it. It answers readiness, passes show
// and hide requests to the network controller, keeps the caller's result callbacks, and runs the results
// that the networks report (on any thread, over the SDK bus) on the main thread in its per-frame hook. It
// also spaces the interstitials that are asked for with a wait.

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "monetization/ads/AdCtr.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {

class AdManager final : public LumoraCore::MonoSingleton<AdManager> {
 public:
  bool m_IsRewardRing = false;
  bool m_IsInterstitial = false;
  bool isBannerShow = false;
  bool isInterstitialWaitTimeOK = false;
  // The result callback of the last rewarded request (true: reward earned). Cleared once it has run, so a
  // second report of one play cannot pay twice; a close leaves it, as the reward may come after the close.
  std::function<void(bool)> OnAdRewarded;
  std::function<void()> OnAdInterstitialClose;
  static inline std::function<void()> OnRewardClose;  // every close or failure of a rewarded video
  static inline std::function<void()> OnAdClose;      // every close of a rewarded video or an interstitial
  bool IsInit = false;
  float waitTime = 5;
  float interstitialAdWaitTime = 180;

  static void Create();
  void Init();
  L_SDK::AdCtr& AdCtr();
  L_SDK::AdCtr* ExistingAdCtr() { return m_AdCtr.get(); }
  void RetryInitSdk();
  void ExitGame();
  void LoginAccount();
  bool CanShowPause() const { return true; }

  bool IsBannerReady();
  bool IsCubeReady();
  bool IsInterAdOk(L_SDK::ADTYPE adtype);
  bool IsRewardAdOk(L_SDK::ADTYPE adtype);
  bool IsExpressFeedReady(L_SDK::ADTYPE adtype);
  bool IsFullScreenVideoAdReady();
  bool IsInterAd_WaitTimeOk();

  void ShowBannerAd();
  void HideBannerAd();
  void ShowClueAd();
  void HideClueAd();
  void ShowInterstitialAd(std::function<void()> closeCallBack, L_SDK::ADTYPE adtype);
  void ShowInterstitialAd(L_SDK::ADTYPE adtype) { ShowInterstitialAd(nullptr, adtype); }
  void ShowInterstitialAd_WaitTime(std::function<void()> closeCallBack);
  void SetInterstitialAdWaitTime(float t);
  void ResetInterstitialAdWaitTime() { interstitialAdWaitTime = waitTime; }
  void ShowRewardAd(std::function<void(bool)> action, L_SDK::ADTYPE adtype);
  void ShowRewardAdConfig(std::function<void(bool)> action);
  void ShowRewardAd2();
  void ShowFullScreenVideoAd();
  void ShowExpressFeedAd(L_SDK::ADTYPE adtype);
  void HideExpressFeedAd();

  // Result entry points: any thread; each only queues its step.
  void OnRewardComplete(const std::any& obj);
  void OnAdRewardClose(const std::any& obj);
  void RewardFail(const std::any& obj);
  void OnInterstitialClose(const std::any& obj);
  void NativeRewardComplete(const std::string& str);
  void NativeRewardClose(const std::string& str);
  void NativeInterstitialClose(const std::string& str);
  void AdLog(const std::string& str);
  void AdClose();

  void Update() override;
  // The per-frame hook with a given frame time (tests).
  void Tick(float deltaSeconds);

 private:
  void Enqueue(std::function<void()> step);
  std::mutex queueLock_;
  std::deque<std::function<void()>> callbackQueue;
  std::unique_ptr<L_SDK::AdCtr> m_AdCtr;
};

}  // namespace chalk
