#pragma once
// The ad-mediation SDK as the mediation bridge sees it: one set of placement ids behind which many networks
// fill rewarded videos, interstitials and banners. Its callbacks may come on a thread of its own. The
// desktop build installs a stand-in that shows a full-screen overlay in place of a video.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace chalk {

using AdExtras = std::map<std::string, std::string>;

// What the SDK reports; any thread.
struct MediationListener {
  std::function<void(const std::string& placement)> onLoaded;
  std::function<void(const std::string& placement, const std::string& code, const std::string& message)>
      onLoadFail;
  std::function<void(const std::string& placement, const std::string& json)> onPlayStart;
  std::function<void(const std::string& placement, const std::string& json)> onPlayEnd;
  std::function<void(const std::string& placement, const std::string& code, const std::string& message)>
      onPlayFail;
  std::function<void(const std::string& placement, const std::string& json)> onClick;
  std::function<void(const std::string& placement, const std::string& json, double price)> onReward;
  std::function<void(const std::string& placement, const std::string& json)> onClose;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;
  virtual void SetDebugLog(bool on) = 0;
  virtual void SetChannel(const std::string& channel) = 0;
  virtual void InitSdk(const std::string& appId, const std::string& appKey) = 0;

  virtual void SetRewardListener(MediationListener listener) = 0;
  virtual void AddAutoLoadReward(const std::string& placement) = 0;
  virtual bool IsRewardReady(const std::string& placement) = 0;
  virtual std::string RewardStatus(const std::string& placement) = 0;
  virtual void ShowReward(const std::string& placement, const AdExtras& extras) = 0;

  virtual void SetInterstitialListener(MediationListener listener) = 0;
  virtual void AddAutoLoadInterstitial(const std::string& placement) = 0;
  virtual bool IsInterstitialReady(const std::string& placement) = 0;
  virtual std::string InterstitialStatus(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement, const AdExtras& extras) = 0;

  virtual void SetBannerListener(MediationListener listener) = 0;
  virtual void LoadBanner(const std::string& placement, const AdExtras& extras) = 0;
  virtual void ShowBannerAtBottom(const std::string& placement) = 0;
  virtual void HideBanner(const std::string& placement) = 0;

  // The installed SDK (the desktop stand-in unless a test put another in place).
  static MediationSdk& Get();
  static void Install(std::unique_ptr<MediationSdk> sdk);
};

}  // namespace chalk
