/*
 * Exercises the SDK's services by hand through static handlers that share one label pointer and
 * one level counter. Start has to run before results can appear on screen: it stores the label,
 * initialises the SDK and hooks the callbacks for purchases, notification clicks, closed rewarded
 * ads and played videos. After that, a press goes straight to the ad manager, the tools or a
 * tracker adapter. What comes of it is written to the label through Show, written to the log, or
 * not reported at all.
 */
#include "devtools/sdktest/SdkTest.h"

#include <any>

#include "analytics/ConversionTrackers.h"
#include "engine/core/JsonFields.h"
#include "monetization/ads/AdManager.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/iap/IAPTypes.h"
#include "monetization/iap/IAP_Base.h"
#include "progression/notification/LocalNotification.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/EventCenter.h"
#include "sdk/tools/Tools.h"

namespace chalk::L_SDK {
namespace {

// The owner of the test scene's bus handlers: they live for the rest of the run.
const char kOwner = 0;

AdManager* Ads() { return AdManager::Instance(); }

}  // namespace

// Until Start has stored a label the text is dropped, so the other handlers can be pressed first
// without a null dereference.
void Test::Show(const std::string& text) {
  if (m_Text) *m_Text = text;
}

// Only the pointer is kept, so the string must outlive every callback set here. The label is
// stored before Init, which lets a callback that fires during initialisation already write to it.
void Test::Start(std::string* text) {
  m_Text = text;
  if (LSDK* sdk = LSDK::Instance()) sdk->Init();
  // Without a purchase manager this one hook is skipped and the rest of the setup still goes
  // ahead.
  if (IAPManager* iap = IAPManager::Instance()) iap->OnExtraGameData = &Test::OnExtraGameData;
  LocalNotification::OnNotificationClick = &Test::OnNotificationClick;
  AdManager::OnRewardClose = [] { Show("激励视频关闭了"); };
  // Every handler of the rewarded close is replaced: the ad manager no longer hears it in this run.
  EventCenter::SetEvent(&kOwner, EnumName(EventCenterName::RewardClose),
                        EventAction2::Lambda([] { Show("激励视频关闭了"); }));
  Log::i("AppVersionCode:" + Tools::GetAppVersionCode());
  Log::i("=========================Test Start=========================");
  EventCenter::AddEvent(&kOwner, EnumName(EventCenterName::PlayVideoName),
                        EventAction::Lambda([](const std::any& name) {
                          // The pointer form of any_cast gives null for a payload of another type
                          // instead of throwing. The type must match exactly: a const char*
                          // payload would be ignored, not converted.
                          if (const auto* network = std::any_cast<std::string>(&name))
                            Log::i("=========================播放 " + *network + " 广告");
                        }));
}

// A failed purchase leaves both the label and the log as they were.
void Test::OnExtraGameData(bool success, const IAPResult& result) {
  if (!success) return;
  Log::i("-----补单----购买成功! " + result.ID);
  Show("商品:" + result.ID + "--补单--购买成功!");
}

void Test::OnNotificationClick(int id) {
  Log::i("===OnNotificationClick===:" + std::to_string(id));
  Show("这是点击通知的ID:" + std::to_string(id));
}

void Test::Btn_Buy() { Log::i("AppVersionCode:" + Tools::GetAppVersionCode()); }

void Test::GetSubscriptionInfo() {
  IAPManager* iap = IAPManager::Instance();
  if (!iap) return;
  // The record is written to the log as JSON and the label is not touched; when no record comes
  // back, nothing is logged.
  if (Lumora::IAP::SubscriptionInfo* info = iap->GetSubscriptionInfoByID(""))
    Log::i(WriteJsonFields(FieldedRef(*info)));
}

void Test::Btn_ShowBanner() { Ads()->ShowBannerAd(); }

void Test::Btn_HideBanner() {
  Ads()->HideBannerAd();
  Show("隐藏底部广告");
}

void Test::Btn_ShowInter() {
  // Readiness is asked for the same ad type that is then shown. No result callback is passed, and
  // the "not ready" message goes to the log only.
  if (Ads()->IsInterAdOk(ADTYPE::A_Auto))
    Ads()->ShowInterstitialAd(nullptr, ADTYPE::A_Auto);
  else
    Log::i("插页广告未准备好");
}

void Test::Btn_ShowCubeAd() { Ads()->ShowClueAd(); }
void Test::Btn_HideCubeAd() { Ads()->HideClueAd(); }

void Test::Btn_ShowRewardAd() {
  // When no ad is ready the press ends here silently, so the label still shows the previous
  // result.
  if (!Ads()->IsRewardAdOk(ADTYPE::A_Auto)) return;
  Ads()->ShowRewardAd(&Test::RewardAdResult, ADTYPE::A_Config);
}

void Test::RewardAdResult(bool rewarded) {
  Show(rewarded ? "服务器配置广告->发放了奖励" : "服务器配置广告->未发放奖励");
}

// Reports to the log alone, unlike the configured rewarded ad, whose result reaches the label. An
// ad that ends without its reward logs nothing after the "ad" line.
void Test::Btn_VungleRewardAd() {
  if (!Ads()->IsRewardAdOk(ADTYPE::A_VungleAd)) return;
  Log::i("-----ad----");
  Ads()->ShowRewardAd(
      [](bool rewarded) {
        if (rewarded) Log::i("发放奖励物品");
      },
      ADTYPE::A_VungleAd);
}

void Test::Btn_ShowFeedAd() { Ads()->ShowExpressFeedAd(ADTYPE::A_Auto); }
void Test::Btn_HideFeedAd() { Ads()->HideExpressFeedAd(); }

void Test::ShowWeb(const std::string& Url) {
  if (LSDK* sdk = LSDK::Instance()) sdk->ShowWeb(Url);
}

void Test::Btn_IsNotificationOpen() { Show(Tools::IsNotificationOpen() ? "通知打开了" : "通知未打开"); }
void Test::Btn_OpenNotificationSetting() { Tools::OpenNotificationSetting(); }

void Test::Btn_loginEvent() { BDTrackAdapter::loginEventByMethod("teacher_login"); }

// The increment comes before the call, so the first press reports level 1 and the second level 2.
// Start does not reset the counter.
void Test::Btn_updateLevelEvent() { BDTrackAdapter::updateLevelEventWithLevel(++level); }

void Test::Btn_questEvent() {
  BDTrackAdapter::questEventWithQuestID("questid_1", "questtype_type", "questname_name", 1, "first_quest");
}

void Test::Btn_checkoutEvent() { BDTrackAdapter::checkoutEvent("buy_hp", "hp", "hp_1", 1, 1); }

void Test::Btn_purchaseEvent() { BDTrackAdapter::purchaseEvent("buy_hp", "hp", "hp_1", 1, "watch_ad", 1); }

void Test::Btn_EventV3() { BDTrackAdapter::EventV3("test_eventid", {{"lookvideo1", "testvalue"}}); }

void Test::Btn_GDTActionTrack(int index) {
  using G = GDTActionTrackAdapter;
  // Each index sends one tracker action with fixed sample arguments, and an index outside 0 to 13
  // does nothing. The panel creates its buttons with a loop over the same range, so a new case
  // also needs that loop's bound raised.
  switch (index) {
    case 0:
      G::Init();
      break;
    case 1:
      G::registerEventByMethod("APP");
      break;
    case 2:
      G::loginEventByMethod("APPLogin");
      break;
    case 3:
      G::reportBindSocialAccountEventByMethod("QQ");
      break;
    case 4:
      G::reportFinishQuestActionWithQuestID("1_1001", "Level", "Level1", 2, "第二节点");
      break;
    case 5:
      G::reportCreateRoleActionWithRole("CreateRole001");
      break;
    case 6:
      G::reportUpgradeLevelActionWithLevel(1);
      break;
    case 7:
      G::reportViewContentActionWithContentType("皮肤", "皮肤1号", "P_1001");
      break;
    case 8:
      G::reportAddingToCartActionWithContentType("皮肤", "皮肤1号", "P_1001", 1);
      break;
    case 9:
      G::reportCheckoutActionWithContentType("皮肤", "皮肤1号", "P_1001", 1, true, "金币", "USD");
      break;
    case 10:
      G::reportPurchaseActionWithContentType("皮肤", "皮肤1号", "P_1001", 1, "微信", "USD", 1);
      break;
    case 11:
      G::reportAddPaymentChannelActionWithChannel("支付宝");
      break;
    case 12:
      G::reportRateActionWithRate(4.5f);
      break;
    case 13:
      G::reportShareActionWithChannel("QQ");
      break;
    default:
      break;
  }
}

}  // namespace chalk::L_SDK
