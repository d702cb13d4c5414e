/*
 * Offers a rewarded video, reports its progress as game events and analytics, and runs the
 * caller's callback once the reward is confirmed. The request goes to AdManager with a handler
 * that holds the callback and arguments until the result arrives in a later queue step. The second
 * half keeps a daily play count and a chain of players that try their own network before any ready
 * one.
 */
#include "monetization/ads/AdPlayManager.h"

#include <spdlog/spdlog.h>

#include "analytics/GameStatistics.h"
#include "core/economy/EconomyHooks.h"
#include "core/events/EventCentre.h"
#include "core/saves/FeatureStates.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/time/TimeHelp.h"
#include "monetization/ads/AdManager.h"
#include "sdk/corelib/Log.h"

namespace chalk {

using L_SDK::ADTYPE;

// Listens for the close event as well as the result, so IsPlayingAD also drops when a video closes
// without a reward.
void AdPlayManager::OnCreateInstance() {
  EventCentre::AddListener(GameEventType::RewardClosed_Noargs,
                           CallBack<>(this, &AdPlayManager::OnRewardClosed));
}

// Null until the save documents exist, so callers must test the result.
AdPlayDatas* AdPlayManager::_Datas() const {
  LocalDataCtrl* documents = LocalDataCtrl::Existing();
  return documents ? documents->_AdPlayDatas.get() : nullptr;
}

void AdPlayManager::Init() { _Inited = true; }

void AdPlayManager::NoAdFill() { EconomyHooks::Toast("没有获取到视频，请检查您的网络后重试。"); }

void AdPlayManager::PlayReward(std::function<void()> callBack, std::shared_ptr<PlayRewardArgs> args) {
  if (!callBack || !args) return;
  // The free path raises only PlayRewardSuc: no start event, no analytics, and IsPlayingAD stays
  // untouched.
  if (IsRewardAdFree) {
    EventCentre::Broadcast(GameEventType::PlayRewardSuc, *args);
    callBack();
    return;
  }
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardAdOk(ADTYPE::A_Auto)) {
    NoAdFill();
    return;
  }
  // Set before the request, so listeners of StartPlayReward already see an ad as playing.
  IsPlayingAD = true;
  GAPlayRewardEvent(*args);
  EventCentre::Broadcast(GameEventType::StartPlayReward, *args);
  // The handler belongs to this request: it holds its own callback and arguments.
  ads->ShowRewardAd(
      [callBack = std::move(callBack), args](bool rewarded) {
        AdPlayManager& manager = AdPlayManager::Instance();
        // Cleared before the events and the callback, which may start another video and set it
        // again.
        manager.IsPlayingAD = false;
        if (rewarded) {
          manager.GAPlayRewardSucEvent(*args);
          EventCentre::Broadcast(GameEventType::PlayRewardSuc, *args);
          callBack();
        } else {
          EventCentre::Broadcast(GameEventType::RewardNotFill, *args);
          NoAdFill();
        }
      },
      ADTYPE::A_Auto);
}

// A close ends the request: the game's pause handling records focus times again.
void AdPlayManager::OnRewardClosed() { IsPlayingAD = false; }

namespace {
// The placement as the one parameter of an ad report: key "GA.1001.EventKey", the caller's value and format.
std::vector<GA_Helper::GA_Struct> PlacementParam(const PlayRewardArgs& args) {
  return {GA_Helper::GA_Struct("GA.1001.EventKey", std::nullopt, args._EventValueID_Format,
                               args._EventValueID_FormatValue)};
}
}  // namespace

void AdPlayManager::GAPlayRewardEvent(const PlayRewardArgs& args) {
  GA_Helper::Send_GAEvent("GA.1001.EventID", PlacementParam(args));
}

void AdPlayManager::GAPlayRewardSucEvent(const PlayRewardArgs& args) {
  GA_Helper::Send_GAEvent("广告播放成功", PlacementParam(args));
}

// ---- the daily record ----

void AdPlayDatas::ResetValues() {
  Log::i("TTAD, 重置次数");
  _TTAdPlayTimes = 0;
  _LastInitStamp = TimeHelp::NowTimeStampTicks();
}

void AdPlayDatas::CheckPassDay() {
  int64_t stored = TimeHelp::GetStampDay(_LastInitStamp);
  int64_t today = TimeHelp::GetStampDay(TimeHelp::NowTimeStampTicks());
  Log::i(fmt::format("ad pass day, 本次={0} 上一次={1}", today, stored));
  // Resets only when the day has moved forward. With stored day 100, today 101 resets, while 100
  // or an earlier day after a clock change keeps the count.
  if (stored < today) ResetValues();
}

// ---- the reward-player chain ----

bool IRewardPlayer::IsRewardReaded() {
  AdManager* ads = AdManager::Instance();
  return ads && ads->IsRewardAdOk(_Type());
}

void IRewardPlayer::PlayRewardAds(std::function<void(bool)> callback) {
  if (AdManager* ads = AdManager::Instance()) ads->ShowRewardAd(std::move(callback), _Type());
}

// Walks from this player along the fallbacks and stops at the first that is viable and ready. The
// callback is moved only on the way out, so it is still intact for the final request to any
// network. On 4 it is never called.
int IRewardPlayer::PlayReward(std::function<void(bool)> callback) {
  for (IRewardPlayer* player = this; player; player = player->_FallBack.get()) {
    if (player->IsViable() && player->IsRewardReaded()) {
      player->PlayRewardAds(std::move(callback));
      return 2;
    }
  }
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->IsRewardAdOk(ADTYPE::A_Auto)) return 4;
  ads->ShowRewardAd(std::move(callback), ADTYPE::A_Auto);
  return 3;
}

// Without a record the plays cannot be counted, so the player steps aside for its fallback.
bool TTADReward::IsViable() {
  AdPlayDatas* datas = AdPlayManager::Instance()._Datas();
  return datas && datas->_TTAdPlayTimes <= _Limit;
}

void TTADReward::PlayRewardAds(std::function<void(bool)> callback) {
  IRewardPlayer::PlayRewardAds(std::move(callback));
  AdPlayDatas* datas = AdPlayManager::Instance()._Datas();
  if (!datas) return;
  // Counts the request, not the reward, and saves at once so that a restart keeps the count.
  ++datas->_TTAdPlayTimes;
  LocalDataCtrl::Instance().SaveAdPlayDatas();
  Log::i("TTAD " + std::to_string(datas->_TTAdPlayTimes));
}

// Asks for any ready network, although the inherited play call still requests A_Config.
bool DefaultAD::IsRewardReaded() {
  AdManager* ads = AdManager::Instance();
  return ads && ads->IsRewardAdOk(ADTYPE::A_Auto);
}

}  // namespace chalk
