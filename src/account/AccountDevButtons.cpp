// The account features' entries in the developer menu: consent, the identity form and tests, the minors'
// and age pop-ups, and the logins.
#include "account/AccountScreens.h"
#include "devtools/gui/DevGUI.h"

namespace chalk {
namespace {

class AccountDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "实名与合规"; }
  int index() const override { return 60; }
  void Init() override {
    AddDelegateButton("隐私同意弹窗", &AccountScreens::OpenConsent);
    AddDelegateButton("实名认证/实名表单", &AccountScreens::OpenIdentityForm);
    AddInput("实名认证/测试码", [](const std::string& code) { testCode_ = code; });
    AddDelegateButton("实名认证/测试环境八项", [] { AccountScreens::RunIdentityTests(testCode_); });
    AddDelegateButton("实名认证/正式环境测试", &AccountScreens::RunLiveIdentityTest);
    AddDelegateButton("未成年时段检查", &AccountScreens::OpenMinorsCheck);
    AddDelegateButton("适龄提示", &AccountScreens::OpenAgeTip);
    AddDelegateButton("登录/TapTap", &AccountScreens::LoginTapTap);
    AddDelegateButton("登录/Google", &AccountScreens::LoginGoogle);
  }

 private:
  static inline std::string testCode_;
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::AccountDevButtons);
