// The pay bridge in the developer menu: start the plugin with the deployment's settings ("payBridge.appId",
// "payBridge.privateKey") and pay for one product.
#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"
#include "monetization/paybridge/LumoraIAP.h"
#include "platform/Platform.h"
#include "platform/Settings.h"

namespace chalk {
namespace {

// Two buttons that share one text: the purchase writes its progress and outcome to result_, and
// the label function reads it back.
class PayBridgeDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "推广与支付"; }
  int index() const override { return 40; }
  void Init() override {
    AddDelegateButton("支付桥/启动", [] {
      const auto& settings = platform::Platform::GetSettings();
      LumoraIAP::init(settings.GetText("payBridge.appId"), settings.GetText("payBridge.privateKey"), "", "");
      result_ = "已启动";
    });
    AddDelegateButtonWithLabel(
        "支付桥/购买", [] { return "结果: " + result_; },
        [] {
          DevMenu::SetOpen(false);
          // Set before the purchase starts, so that an answer arriving during the call is not
          // overwritten by the progress text.
          result_ = "支付中…";
          // The id "7" and price "6" pass the whole-number check. The product id is not numeric,
          // so the desktop plugin's answer shows up here with "-1".
          bool sent = LumoraIAP::BuyProduct("7", "com.chalkdays.bulb_small", "6", "备课点",
                                            [](bool paid, const std::string& product) {
                                              result_ = (paid ? "已支付 " : "未支付 ") + product;
                                            });
          // A refused purchase never reaches the callback, so its result is written here.
          if (!sent) result_ = "未发送";
        });
  }

 private:
  static inline std::string result_ = "-";
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::PayBridgeDevButtons);
