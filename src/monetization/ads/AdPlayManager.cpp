#include "monetization/ads/AdPlayManager.h"

#include "core/events/EventCentre.h"
#include "ui/root/UIRoot.h"

namespace chalk {

void AdPlayManager::PlayReward(const PlayRewardArgs& args, std::function<void()> onRewarded) {
  if (standIn && standIn(args)) {
    EventCentre::Broadcast(GameEventType::PlayRewardSuc, PlayRewardArgs(args));
    if (onRewarded) onRewarded();
    return;
  }
  // No ad vendor is connected yet: every request finds no fill.
  EventCentre::Broadcast(GameEventType::RewardNotFill);
  if (UIRoot* root = UIRoot::Instance()) root->NoAdFill();
}

}  // namespace chalk
