// The SDK test scene as a panel of the developer menu: a result label and one button per test handler.
#include "devtools/gui/DevGUI.h"
#include "devtools/sdktest/SdkTest.h"

namespace chalk {
namespace {

using L_SDK::Test;

// Binds the panel's buttons to the static handlers of Test. The handlers need no panel object, so
// plain function pointers are enough wherever no argument has to be passed.
class SdkTestDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "SDK测试场景"; }
  int index() const override { return 50; }
  void Init() override {
    // The label gets a function, not a fixed text, so each call reads the current result. Start
    // itself writes no result, so the placeholder remains until a handler first calls Show.
    AddLabel("结果", [] { return result_.empty() ? std::string("(未启动)") : result_; });
    // Start replaces every rewarded-close handler of the SDK bus, the ad manager's too, until the game quits.
    AddDelegateButton("启动(接管激励视频关闭,直到退出)", [] { Test::Start(&result_); });
    AddDelegateButton("广告/显示横幅", &Test::Btn_ShowBanner);
    AddDelegateButton("广告/隐藏横幅", &Test::Btn_HideBanner);
    AddDelegateButton("广告/插页广告", &Test::Btn_ShowInter);
    AddDelegateButton("广告/显示方块广告", &Test::Btn_ShowCubeAd);
    AddDelegateButton("广告/隐藏方块广告", &Test::Btn_HideCubeAd);
    AddDelegateButton("广告/激励视频(服务器配置)", &Test::Btn_ShowRewardAd);
    AddDelegateButton("广告/激励视频(Vungle)", &Test::Btn_VungleRewardAd);
    AddDelegateButton("广告/显示信息流", &Test::Btn_ShowFeedAd);
    AddDelegateButton("广告/隐藏信息流", &Test::Btn_HideFeedAd);
    AddDelegateButton("支付/购买", &Test::Btn_Buy);
    AddDelegateButton("支付/订阅", &Test::Btn_BuySubscription);
    AddDelegateButton("支付/订阅信息", &Test::GetSubscriptionInfo);
    // The input only stores the address; the page opens when the next button passes the stored
    // value to ShowWeb.
    AddInput("网页/地址", [](const std::string& url) { url_ = url; });
    AddDelegateButton("网页/打开", [] { Test::ShowWeb(url_); });
    AddDelegateButton("通知/通知是否打开", &Test::Btn_IsNotificationOpen);
    AddDelegateButton("通知/打开通知设置", &Test::Btn_OpenNotificationSetting);
    AddDelegateButton("统计/InitBDTrack", &Test::Btn_InitBDTrack);
    AddDelegateButton("统计/loginEvent", &Test::Btn_loginEvent);
    AddDelegateButton("统计/updateLevelEvent", &Test::Btn_updateLevelEvent);
    AddDelegateButton("统计/questEvent", &Test::Btn_questEvent);
    AddDelegateButton("统计/checkoutEvent", &Test::Btn_checkoutEvent);
    AddDelegateButton("统计/purchaseEvent", &Test::Btn_purchaseEvent);
    AddDelegateButton("统计/EventV3", &Test::Btn_EventV3);
    // The index is captured by value because the button outlives the loop variable. The bound is
    // inclusive and matches the last case of Btn_GDTActionTrack, giving 14 buttons.
    for (int i = 0; i <= 13; ++i)
      AddDelegateButton("统计/GDT/GDTActionTrack " + std::to_string(i), [i] { Test::Btn_GDTActionTrack(i); });
  }

 private:
  // Static because Test keeps a pointer to it after Start, and because the captureless lambdas
  // above must reach it.
  static inline std::string result_;
  // Opened as it stands when nothing has been entered.
  static inline std::string url_ = "https://www.chalkdays.example/";
};

}  // namespace
}  // namespace chalk

// Stands outside the namespaces, hence the qualified name. The class is in an unnamed namespace,
// so it can be registered only from this source file.
REGISTER_DEV_BUTTONS(chalk::SdkTestDevButtons);
