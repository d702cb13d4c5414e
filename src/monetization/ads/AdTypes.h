#pragma once
// The ad networks by number and the one interface every network adapter and bridge answers: readiness and
// show requests for the five ad forms (bottom banner, middle square, interstitial, rewarded video, in-feed).

#include "engine/core/Enum.h"

namespace chalk::L_SDK {

// A_Auto asks for any ready network and is also the key of the mediation network; A_Config chooses by the
// configured weights. The member name is the network's name in logs, bus events and the weights file.
CHALK_ENUM(ADTYPE, A_Auto = 0, A_OPPO = 1, A_VIVO = 2, A_GDT = 3, A_M4399 = 4, A_TTAd = 5, A_Admob = 6,
           A_EngineAd = 7, A_VungleAd = 8, A_HXR = 9, A_FaceBook = 10, A_MTGAD = 11, A_TanvAD = 12,
           A_Xiaomi = 13, A_Huawei = 14, A_Honor = 15, A_Config = 100);

class IAdInterface {
 public:
  virtual ~IAdInterface() = default;
  virtual void Init() = 0;
  virtual void RetryInitSdk() = 0;
  virtual bool IsBannerReady(ADTYPE adtype) = 0;
  virtual void ShowBannerAd(ADTYPE adtype) = 0;
  virtual void HideBannerAd() = 0;
  virtual bool IsCubeReady(ADTYPE adtype) = 0;
  virtual void ShowClueAd(ADTYPE adtype) = 0;  // the middle square banner
  virtual void HideClueAd() = 0;
  virtual bool IsInterAdReady(ADTYPE adtype) = 0;
  virtual bool IsInterAd_WaitTimeReady(ADTYPE adtype) = 0;
  virtual void ShowInterstitialAd_WaitTime(ADTYPE adtype) = 0;
  virtual void ShowInterstitialAd(ADTYPE adtype) = 0;
  virtual bool IsRewardAdReady(ADTYPE adtype) = 0;
  virtual void ShowRewardAd(ADTYPE adtype) = 0;
  virtual void ShowRewardAdConfig() = 0;
  virtual void ShowRewardAd2() = 0;
  virtual bool IsFullScreenVideoAdReady() = 0;
  virtual void ShowFullScreenVideoAd() = 0;
  virtual void ShowExpressFeedAd(ADTYPE adtype) = 0;  // the in-feed ad
  virtual void HideExpressFeedAd() = 0;
  virtual bool IsExpressFeedReady(ADTYPE adtype) = 0;
  virtual void OnExitGame() = 0;
};

}  // namespace chalk::L_SDK
