#include "account/AccountScreens.h"

#include "account/AuthData.h"
#include "account/Authentication.h"
#include "account/Authentication_Flow.h"
#include "account/Consent.h"
#include "account/IdentityPops.h"
#include "account/LoginBridges.h"
#include "account/NonageTip.h"
#include "sdk/corelib/Log.h"
#include "sdk/tools/Tools.h"

namespace chalk::AccountScreens {
namespace {

void Report(const std::string& what, const Authentication::ResponseData& data, const char* okText) {
  const std::string line = data.errcode != 0 ? data.errmsg : std::string(okText);
  Authentication::Logs(what + ": " + line);
  Authentication_Flow::ShowMsg(what + ": " + line);
}

}  // namespace

void OpenConsent() { Pop_PermissionsRequest::Open(nullptr); }

void OpenIdentityForm() {
  if (Pop_Authentication::instance) return;
  if (auto* form = OpenBuiltinPopOf<Pop_Authentication>("Pop_Authentication", true)) {
    Pop_Authentication::instance = form;
    form->OnOpen([] { Authentication_Flow::ShowMsg("认证成功"); });
  }
}

void OpenAgeTip() { Authentication_Flow::OpenAgeTip(""); }
void OpenMinorsCheck() {
  Pop_NonageTip::IfNeedOpen([] { Authentication_Flow::ShowMsg("未成年时段检查：放行"); });
}

void RunIdentityTests(const std::string& testCode) {
  const std::string adult = Pop_Authentication::TestAdultNumber();
  const std::string minor = Pop_Authentication::TestMinorNumber();
  const struct {
    std::string name, number;
  } checks[] = {{Pop_Authentication::TestAdultName(), adult},
                {Pop_Authentication::TestMinorName(), minor},
                {"王一", "110105199203153214"}};
  int index = 0;
  for (const auto& check : checks) {
    const std::string label = "测试" + std::to_string(++index);
    Authentication::GetIdCard(
        check.name, check.number, L_SDK::Tools::md5(check.number),
        [label](const Authentication::ResponseData& data) { Report(label, data, "认证成功"); }, testCode);
  }
  for (const auto& check : checks) {
    const std::string label = "测试" + std::to_string(++index);
    Authentication::QueryIdCard(
        L_SDK::Tools::md5(check.number),
        [label](const Authentication::ResponseData& data) { Report(label, data, "认证成功"); }, testCode);
  }
  Authentication::Loginout(L_SDK::Tools::md5(adult), "", 1, testCode);
  Authentication::Loginout(L_SDK::Tools::md5(adult), "", 0, testCode);
}

void RunLiveIdentityTest() {
  const std::string name = Pop_Authentication::TestAdultName();
  const std::string number = Pop_Authentication::TestAdultNumber();
  const std::string ai = L_SDK::Tools::md5(number);
  Authentication::GetIdCard(
      name, number, ai,
      [](const Authentication::ResponseData& data) { Report("实名认证", data, "认证成功"); }, "");
  Authentication::QueryIdCard(
      ai, [](const Authentication::ResponseData& data) { Report("查询", data, "查询成功"); }, "");
  Authentication::Loginout(ai, AuthData::GetPi(), 1, "");
  Authentication::Loginout(ai, AuthData::GetPi(), 0, "");
}

void LoginTapTap() {
  TapTap* bridge = TapTap::Instance();
  if (!bridge) return;
  if (!bridge->isInit) bridge->TapTapInit(AntiAddictionAsset::getTapTapClientID());
  bridge->TapTapLogin();
}

void LoginGoogle() {
  GoogleAuthAdapter* adapter = GoogleAuthAdapter::Instance();
  if (!adapter) return;
  if (!adapter->_init)
    adapter->Init([](const std::string& id) {
      Authentication_Flow::ShowMsg("Google 登录：" + (id.empty() ? "失败" : id));
    });
  adapter->SignIn();
}

}  // namespace chalk::AccountScreens
