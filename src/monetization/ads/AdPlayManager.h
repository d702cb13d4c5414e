#pragma once
// The one call through which game features offer a bonus for a watched rewarded video. It checks that a
// video is ready, marks an ad as playing, raises StartPlayReward, PlayRewardSuc and RewardNotFill with the
// caller's arguments, reports the play to analytics, shows the no-fill toast when no video can be had, and
// runs the caller's callback only when the video was watched to its reward.
//
// Also the reward-player chain, which no flow of the game uses, and the empty banner and feed hooks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/events/GameEventArgs.h"
#include "monetization/ads/AdTypes.h"

namespace chalk {

class AdPlayDatas;

class AdPlayManager : public Singleton<AdPlayManager> {
 public:
  static inline bool IsRewardAdFree = false;  // grants at once without an ad; no flow turns it on
  static inline bool IsExpressFeedFree = false;
  bool IsPlayingAD = false;
  bool _Inited = false;
  AdPlayDatas* _Datas() const;

  void Init();
  // Nothing happens without a callback or arguments.
  void PlayReward(std::function<void()> callBack, std::shared_ptr<PlayRewardArgs> args);
  void PlayReward(std::function<void()> callBack, const PlayRewardArgs& args) {
    PlayReward(std::move(callBack), std::make_shared<PlayRewardArgs>(args));
  }
  // The same with the placement first, as most callers write it.
  void PlayReward(const PlayRewardArgs& args, std::function<void()> callBack) {
    PlayReward(std::move(callBack), std::make_shared<PlayRewardArgs>(args));
  }

  void ShowBannerAd() {}
  void HideBannerAd() {}
  void ShowExpressFeedAd() {}
  void HideExpressFeedAd() {}

  // The analytics reports of a play's start and of its reward, through the game-statistics recorder.
  void GAPlayRewardEvent(const PlayRewardArgs& args);
  void GAPlayRewardSucEvent(const PlayRewardArgs& args);
  // The no-fill toast (the screen framework's toast).
  static void NoAdFill();

 protected:
  void OnCreateInstance() override;

 private:
  void OnRewardClosed();
};

// A play record that no flow creates.
struct AdPlayInfo {
  AdPlayInfo(std::function<void()> call, std::string order, std::shared_ptr<PlayRewardArgs> a)
      : callBack(std::move(call)), orderID(std::move(order)), args(std::move(a)) {}
  std::function<void()> callBack;
  std::string orderID;
  std::shared_ptr<PlayRewardArgs> args;
  bool adWatchedComplete = false;
};

// The reward-player chain: each player plays when viable and ready, else hands on to its fallback.
class IRewardPlayer {
 public:
  virtual ~IRewardPlayer() = default;
  virtual L_SDK::ADTYPE _Type() const = 0;
  virtual bool IsViable() { return true; }
  virtual bool IsRewardReaded();
  virtual void PlayRewardAds(std::function<void(bool)> callback);
  // 2: a player of the chain played; 3: any ready network was asked; 4: nothing could play.
  int PlayReward(std::function<void(bool)> callback);
  void AddFallBack(std::unique_ptr<IRewardPlayer> next) { _FallBack = std::move(next); }
  void TestLog(const std::string&, const std::string&) {}
  std::unique_ptr<IRewardPlayer> _FallBack;
};

class AdmobReward : public IRewardPlayer {
 public:
  L_SDK::ADTYPE _Type() const override { return L_SDK::ADTYPE::A_Admob; }
};

class TTADReward : public IRewardPlayer {
 public:
  int _Limit = 20;
  L_SDK::ADTYPE _Type() const override { return L_SDK::ADTYPE::A_TTAd; }
  bool IsViable() override;
  void PlayRewardAds(std::function<void(bool)> callback) override;
};

class DefaultAD : public IRewardPlayer {
 public:
  L_SDK::ADTYPE _Type() const override { return L_SDK::ADTYPE::A_Config; }
  bool IsRewardReaded() override;
};

class RewardCtrl {
 public:
  std::unique_ptr<IRewardPlayer> _MainPlayer = std::make_unique<DefaultAD>();
  void Init() { _MainPlayer = std::make_unique<DefaultAD>(); }
  void TestLog(const std::string&, const std::string&) {}
};

}  // namespace chalk
