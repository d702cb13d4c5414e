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
};

}  // namespace chalk
