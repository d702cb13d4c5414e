#pragma once
// The desktop's stand-in for the ad-mediation SDK. Placements fill on a later frame; a rewarded video is a
// full-screen overlay that says it stands in for an ad and counts down 3 real seconds; an interstitial is
// the same overlay without a countdown. Watched to the end: start, end, reward, close; closed early: close
// only. A close is always reported, after a failed play too. While the overlay is up game time holds (no
// pause hook is raised). The setting "standins.ad" makes placements "nofill" or every play "fail".

#include <map>
#include <set>
#include <string>

#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "monetization/ads/MediationSdk.h"
#include "ui/widgets/UIButton.h"

namespace chalk {

class Text;
class Button;

class DesktopMediationSdk final : public MediationSdk {
 public:
  void SetDebugLog(bool) override {}
  void SetChannel(const std::string& channel) override { channel_ = channel; }
  void InitSdk(const std::string& appId, const std::string& appKey) override;

  void SetRewardListener(MediationListener listener) override { reward_ = std::move(listener); }
  void AddAutoLoadReward(const std::string& placement) override;
  bool IsRewardReady(const std::string& placement) override {
    return ready_.count("reward:" + placement) > 0;
  }
  std::string RewardStatus(const std::string& placement) override;
  void ShowReward(const std::string& placement, const AdExtras& extras) override;

  void SetInterstitialListener(MediationListener listener) override { interstitial_ = std::move(listener); }
  void AddAutoLoadInterstitial(const std::string& placement) override;
  bool IsInterstitialReady(const std::string& placement) override {
    return ready_.count("inter:" + placement) > 0;
  }
  std::string InterstitialStatus(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement, const AdExtras& extras) override;

  void SetBannerListener(MediationListener listener) override { banner_ = std::move(listener); }
  void LoadBanner(const std::string& placement, const AdExtras&) override;
  void ShowBannerAtBottom(const std::string&) override {}
  void HideBanner(const std::string&) override {}

  bool Initialized() const { return initialized_; }
  // "fill" (the default), "nofill" or "fail", from the settings.
  static std::string Mode();

 private:
  void Load(const std::string& key, const std::string& placement, MediationListener* listener);
  void Show(const std::string& placement, bool rewarded);
  bool initialized_ = false;
  std::string channel_;
  std::set<std::string> ready_, loading_;
  MediationListener reward_, interstitial_, banner_;
};

// The overlay's behaviour, on the root of the template "StandIn_Ad".
class AdStandInOverlay final : public Component {
 public:
  Ref<Text> countdown;
  Ref<Node> done;  // shown once the countdown has run out
  Ref<Text> status;
  Ref<UIButton> closeButton;
  FIELDS(countdown, done, status, closeButton)

  std::string placement;
  bool rewarded = true;
  const MediationListener* listener = nullptr;
  float seconds = 3;

  void Begin();
  void Close();

 private:
  Routine CountDown(float total);
  bool closed_ = false;
  float heldScale_ = 1;
};

}  // namespace chalk
