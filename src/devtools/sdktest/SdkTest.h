#pragma once
// The handlers behind the SDK's test scene: a developer screen (a panel of the developer menu here) whose
// buttons start the SDK and try purchases, ads, the web view, notification settings and the analytics
// trackers, writing results into one text label. Start takes the rewarded-close event of the SDK bus from
// the ad manager for the rest of the run.

#include <cstdint>
#include <string>

namespace chalk {
class IAPResult;
}

namespace chalk::L_SDK {

class Test {
 public:
  // Keeps the label, starts the SDK and sets the test handlers (which stay for the rest of the run).
  static void Start(std::string* text);
  static void OnExtraGameData(bool success, const IAPResult& result);
  static void OnNotificationClick(int id);

  static void Btn_Buy();
  static void Btn_BuySubscription() {}
  static void GetSubscriptionInfo();

  static void Btn_ShowBanner();
  static void Btn_HideBanner();
  static void Btn_ShowInter();
  static void Btn_ShowCubeAd();
  static void Btn_HideCubeAd();
  // Shows "服务器配置广告->发放了奖励" only when the ad was watched to its reward.
  static void Btn_ShowRewardAd();
  static void RewardAdResult(bool rewarded);
  static void Btn_VungleRewardAd();
  static void Btn_ShowFeedAd();
  static void Btn_HideFeedAd();

  static void ShowWeb(const std::string& Url);
  static void Btn_IsNotificationOpen();
  static void Btn_OpenNotificationSetting();

  static void Btn_InitBDTrack() {}
  static void Btn_loginEvent();
  static void Btn_updateLevelEvent();
  static void Btn_questEvent();
  static void Btn_checkoutEvent();
  static void Btn_purchaseEvent();
  static void Btn_EventV3();
  static void Btn_GDTActionTrack(int index);

  // Writes into the label.
  static void Show(const std::string& text);

  static inline std::string* m_Text = nullptr;
  static inline int32_t level = 0;
};

}  // namespace chalk::L_SDK
