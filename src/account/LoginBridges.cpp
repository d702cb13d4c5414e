/*
 * Passes login and anti-addiction requests to the platform plugins and takes their answers back as
 * messages. The callback is stored in a singleton component before the plugin is asked, and the
 * answer later enters through AntiState, NativeCallBack or LoginCallBack, which can then run it.
 * Each of these bridges holds one callback, so a newer one replaces the older. TapTapInit has to
 * set the plugin pointer before the other store requests have an effect, and
 * GoogleAuthAdapter::Init has to come before SignIn.
 */
#include "account/LoginBridges.h"

#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/settings/SettingsAssets.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {

REGISTER_COMPONENT(TapTap);
REGISTER_COMPONENT(GoogleAuthAdapter);
REGISTER_COMPONENT(Login::LoginMgr);
REGISTER_COMPONENT(GooglePGS::PGS);

namespace {

// The desktop's store plugin: initialising works, the anti-addiction check passes on a later frame, a login
// answers with a made-up profile. Each answer says on screen that it comes from a stand-in.
class DesktopTapTapPlugin final : public TapTapPlugin {
 public:
  void Call(const std::string& method, const std::string& /*argument*/) override {
    if (method == "TapTapAnti") {
      Later("AntiState", "500", "TapTap 防沉迷（桌面替身）：已通过");
    } else if (method == "TapTapLogin") {
      const std::string openid = TapTap::Existing() ? TapTap::Existing()->GetUserID() : std::string();
      Later("NativeLoginCallBack", R"({"name":"桌面玩家","openid":")" + openid + R"("})",
            "TapTap 登录（桌面替身）：已登录");
    }
  }

 private:
  static void Later(const std::string& message, const std::string& argument, const std::string& toast) {
    // The bridge is looked up when the job runs instead of being captured, so one destroyed in the
    // meantime gets no message; the toast shows either way.
    SdkMainQueue().Post([message, argument, toast] {
      Authentication_Flow::ShowMsg(toast);
      TapTap* bridge = TapTap::Existing();
      if (!bridge) return;
      if (message == "AntiState") bridge->AntiState(argument);
      if (message == "NativeLoginCallBack") bridge->NativeLoginCallBack(argument);
    });
  }
};

class DesktopGoogleLogin final : public GoogleLoginPlugin {
 public:
  void Init() override {}
  void OnSignIn() override {
    SdkMainQueue().Post([] {
      Authentication_Flow::ShowMsg("Google 登录（桌面替身）：已登录");
      if (GoogleAuthAdapter* adapter = GoogleAuthAdapter::Existing())
        adapter->NativeCallBack(R"({"id":")" + platform_DeviceId() + R"(","displayName":"Desktop Player"})");
    });
  }

 private:
  static std::string platform_DeviceId() { return L_SDK::Tools::GetDeviceID(); }
};

std::unique_ptr<GoogleLoginPlugin> MakeDesktopGoogle() { return std::make_unique<DesktopGoogleLogin>(); }

}  // namespace

// ---- settings asset

std::string AntiAddictionAsset::getTapTapClientID() {
  auto asset = LSDKAssets::LoadAsset<AntiAddictionAsset>("AntiAddictionAsset", "AntiAddictionAsset");
  if (asset && !asset->taptapClientID.empty()) return asset->taptapClientID;
  L_SDK::Tools::ShowNativeAlert("Error", "没有在AntiAddictionAsset中配置TapTap ClinetID", "确定", "", nullptr,
                                nullptr);
  return {};
}

// ---- the store's bridge

std::unique_ptr<TapTapPlugin>& TapTapPlugin::Installed() {
  static std::unique_ptr<TapTapPlugin> plugin;
  if (!plugin) plugin = std::make_unique<DesktopTapTapPlugin>();
  return plugin;
}

bool TapTap::TapTapInit(const std::string& taptapClientID) {
  bool ok = false;
  try {
    const std::string channel = LSDK::ChannelName();
    for (const char* skipped : {"HYKB", "M4399", "M233", "Oppo", "Vivo", "HuaWei", "Xiaomi"}) {
      if (channel == skipped) {
        Log::i("渠道[" + channel + "]跳过TapTap初始化");
        isInit = false;
        return false;
      }
    }
    taptaAdpter = TapTapPlugin::Installed().get();
    // With an empty client id the pointer is already set, so later calls still reach the plugin;
    // isInit is what records that it was not started.
    if (taptaAdpter == nullptr || taptapClientID.empty()) {
      if (taptapClientID.empty()) Log::w("== TapTap ClientID is NULL");
    } else {
      taptaAdpter->Call("TapTapInit", taptapClientID);
      ok = true;
    }
  } catch (const std::exception& error) {
    Log::w(std::string("初始化TapTap失败 ") + error.what());
    ok = false;
  }
  isInit = ok;
  return ok;
}

void TapTap::TapTapAnti(std::function<void()> endCall) {
  antiEndCall = std::move(endCall);
  if (taptaAdpter) taptaAdpter->Call("TapTapAnti", L_SDK::Tools::GetTkID());
}

// 500 runs the callback and then saves the authentication. 1001 clears the stored user id and
// then, like 9002, starts the check again with the same callback. Other numbers leave the callback
// waiting.
void TapTap::AntiState(const std::string& str) {
  Log::i("[NativeLog]" + str);
  switch (L_SDK::Tools::Str2Int(str)) {
    case 500:
      if (antiEndCall) antiEndCall();
      AuthData::SaveAuthentication();
      return;
    case 1001:
      ResetUserID();
      [[fallthrough]];
    case 9002:
      // The parameter is taken by value, so the callback is copied before TapTapAnti moves it back
      // into the same member.
      TapTapAnti(antiEndCall);
      return;
    default:
      return;
  }
}

void TapTap::NativeLoginCallBack(const std::string& str) {
  if (str == "LoginCancel" || str == "LoginError") return;
  Log::i("== TapTap Login Info:" + str);
}

void TapTap::TapTapLogin() {
  if (taptaAdpter) taptaAdpter->Call("TapTapLogin", "");
}
void TapTap::GetAccessToken() {
  if (taptaAdpter) taptaAdpter->Call("GetAccessToken", "");
}
void TapTap::GetCurrentProfile() {
  if (taptaAdpter) taptaAdpter->Call("GetCurrentProfile", "");
}

// The id is made from a random string at first use and saved, so later runs give the same one
// until ResetUserID stores the empty text, which counts as no id here.
std::string TapTap::GetUserID() {
  auto& prefs = platform::Platform::GetPreferences();
  std::string id = prefs.GetText(kUserIdKey);
  if (id.empty()) {
    id = L_SDK::Tools::md5(L_SDK::Tools::RandomString(64, true));
    prefs.SetText(kUserIdKey, id);
    prefs.Save();
  }
  return id;
}

void TapTap::ResetUserID() {
  auto& prefs = platform::Platform::GetPreferences();
  prefs.SetText(kUserIdKey, "");
  prefs.Save();
}

void TapTap::OnApplicationPause(bool paused) {
  if (taptaAdpter) taptaAdpter->Call(paused ? "leaveGame" : "enterGame", "");
}

// ---- Google sign-in

std::unique_ptr<GoogleLoginPlugin> (*GoogleLoginPlugin::factory)() = MakeDesktopGoogle;

void GoogleAuthAdapter::Init(std::function<void(const std::string&)> authSucCall) {
  _authResultCall = std::move(authSucCall);
  Log::i(TAG, "==GoogleAuthAdapter Init");
  if (L_SDK::Platform::IsRuntimeAndroid()) {
    androidCall = GoogleLoginPlugin::factory ? GoogleLoginPlugin::factory() : nullptr;
    if (androidCall) androidCall->Init();
  } else if (L_SDK::Platform::IsiOS) {
    Log::i(TAG, "IOS 暂不支持 Google 登录");
  }
  // Set on every platform, so SignIn passes its check even where no plugin was made and then does
  // nothing, because androidCall is null.
  _init = true;
}

void GoogleAuthAdapter::SignIn() {
  if (!_init) {
    Log::e(TAG, "还未初始化");
    return;
  }
  if (androidCall) androidCall->OnSignIn();
}

void GoogleAuthAdapter::NativeCallBack(const std::string& jsonStr) {
  if (!_authResultCall) return;
  // The whole JSON text is hashed, so the same id comes back only for an answer that is equal byte
  // for byte. An empty answer is passed on as an empty id.
  _authResultCall(jsonStr.empty() ? std::string() : "gp_" + L_SDK::Tools::md5(jsonStr));
}

// ---- the registry of login bridges

namespace Login {

void LoginMgr::Register(LoginType type, std::shared_ptr<IAppLogin> login) {
  if (!login) return;
  dicLogins.try_emplace(type, login);
  // A bridge may answer after this manager is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  Ref<LoginMgr> self = this;
  login->Init([self](bool ok, const LoginInfo* info) {
    if (LoginMgr* mgr = self.Get()) mgr->LoginCallBack(ok, info);
  });
}

void LoginMgr::Login(LoginType type, LoginCall callBack) {
  // Stored before the bridge starts, so an answer given inside its Login() already finds the
  // callback. One slot serves all login types.
  loginCallBack = std::move(callBack);
  auto found = dicLogins.find(type);
  if (found != dicLogins.end()) {
    found->second->Login();
    return;
  }
  // An unregistered type is answered at once with false and a null info, so callbacks must test
  // the pointer before reading it.
  if (loginCallBack) loginCallBack(false, nullptr);
  Log::w(fmt::format("未发现登录类型:{0}的桥接脚本", EnumName(type)));
}

void LoginMgr::LoginCallBack(bool isLoginSuc, const LoginInfo* loginInfo) {
  if (loginCallBack) loginCallBack(isLoginSuc, loginInfo);
}

void LoginMgr::Logout(LoginType type) {
  auto found = dicLogins.find(type);
  if (found != dicLogins.end()) found->second->Logout();
}

}  // namespace Login

// ---- the Play Games player id

namespace GooglePGS {

void PGS::Init() {
  if (L_SDK::Platform::IsEditor) {
    playid = L_SDK::Tools::GetDeviceID();
    return;
  }
  // After two seconds the proxy would start; its start does nothing on this build, so no player id comes
  // through it.
  Ref<PGS> self = this;
  if (L_SDK::DelayCallAction* delay = L_SDK::DelayCallAction::Instance())
    delay->DelayStart(2, [self] {
      try {
        PGSProxy().Init([self](const std::string& id) {
          if (PGS* pgs = self.Get()) pgs->NativeCall(id);
        });
      } catch (...) {
      }
    });
}

void PGS::NativeCall(const std::string& str) {
  // The first non-empty id wins; a later one is neither kept nor written to the user data.
  if (!playid.empty()) return;
  playid = str;
  UserData::GetData().SetPGSID(str);
}

}  // namespace GooglePGS
}  // namespace chalk
