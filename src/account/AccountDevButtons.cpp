// The account features' entries in the developer menu: consent, the identity form and tests, the minors'
// and age pop-ups, and the logins.
#include "account/AccountScreens.h"
#include "devtools/gui/DevGUI.h"
#include "devtools/gui/DevMenu.h"

namespace chalk {
namespace {

// Opens a screen of the game's with the menu out of the way.
template <class F>
std::function<void()> Closing(F open) {
  return [open] {
    DevMenu::SetOpen(false);
    open();
  };
}

class AccountDevButtons : public Lumora::Develope::DevelopeButtonRegister {
 public:
  std::string foldRoot() const override { return "账号与合规"; }
  int index() const override { return 20; }
  void Init() override {
    AddDelegateButton("隐私同意", Closing(&AccountScreens::OpenConsent));
    AddDelegateButton("实名认证/实名表单", Closing(&AccountScreens::OpenIdentityForm));
    AddInput("实名认证/测试码", [](const std::string& text) { testCode_ = text; });
    AddDelegateButton("实名认证/测试用例", Closing([] { AccountScreens::RunIdentityTests(testCode_); }));
    AddDelegateButton("实名认证/线上测试", Closing(&AccountScreens::RunLiveIdentityTest));
    AddDelegateButton("防沉迷/适龄提示", Closing(&AccountScreens::OpenAgeTip));
    AddDelegateButton("防沉迷/未成年检查", Closing(&AccountScreens::OpenMinorsCheck));
    AddDelegateButton("登录/TapTap登录", Closing(&AccountScreens::LoginTapTap));
    AddDelegateButton("登录/Google登录", Closing(&AccountScreens::LoginGoogle));
  }

 private:
  static inline std::string testCode_;
};

}  // namespace
}  // namespace chalk

REGISTER_DEV_BUTTONS(chalk::AccountDevButtons);
