#pragma once
// The rewarded-ad manager of the game. Its feature fills it in; until then no ad ever plays.

#include <functional>

#include "core/base/Singleton.h"
#include "core/events/GameEventArgs.h"

namespace chalk {

class AdPlayManager : public Singleton<AdPlayManager> {
 public:
  void Init() {}
  bool IsPlayingAD = false;
  // Plays a rewarded ad; `onRewarded` runs once it was watched to the end. With no ad to be had the player
  // sees the no-video toast and nothing is paid.
  void PlayReward(const PlayRewardArgs& args, std::function<void()> onRewarded);
  // Stands in for an ad network on this platform (tests, the off-screen driver): true means the ad was
  // watched to its reward.
  std::function<bool(const PlayRewardArgs&)> standIn;
  // The banner and the feed ad of the result pages; no ad network shows them yet.
  void ShowBannerAd() {}
  void HideBannerAd() {}
  void ShowExpressFeedAd() {}
  void HideExpressFeedAd() {}
};

}  // namespace chalk
