// Gift codes in the developer menu: a code field, the exchange and its answer.
#include "devtools/gui/DevGUI.h"
#include "monetization/iap/IAPManager.h"
#include "monetization/iap/IAPTypes.h"

namespace chalk {
namespace {

// Exchanges a typed gift code through IAPManager and shows the state of the answer in the button's
// own label.
class GiftCodeDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "推广与支付"; }
  void Init() override {
    AddInput("礼包码/输入", [](const std::string& text) { code_ = text; });
    AddDelegateButtonWithLabel(
        "礼包码/兑换", [] { return "结果: " + answer_; },
        [] {
          IAPManager* iap = IAPManager::Instance();
          if (!iap) return;
          // Set before the call, because in the editor GiftExchange answers before it returns and
          // a later write would cover the result.
          answer_ = "兑换中…";
          iap->GiftExchange(code_, [](const GiftInfo* gift) {
            answer_ = gift ? "code " + std::to_string(gift->code) + " " + gift->propType + " " + gift->value
                           : "失败";
          });
        });
  }

 private:
  // Static, so the captureless menu lambdas can reach them.
  static inline std::string code_, answer_ = "-";
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::GiftCodeDevButtons);
