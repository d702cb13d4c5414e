#pragma once
// The login bridges to the store and platform accounts through the publisher's Android plugin classes. The
// store's bridge is the live one: on its own channels the compliance flow starts it, and where its
// anti-addiction service is available that service verifies the player. Google sign-in, the registry of
// login bridges and the Play Games player id are complete but started by no flow. On the desktop the
// plugin classes are stand-ins that answer on a later frame and say so in a toast.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Enum.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {

struct AntiAddictionAsset {
  std::string taptapClientID, hykbGameID;
  FIELDS(taptapClientID, hykbGameID)
  // The client id; a missing one shows the native alert and gives the empty text.
  static std::string getTapTapClientID();
};

// What the store's plugin class "com.lumora.taptap.TapTapLogin" offers; answers come as messages to the
// bridge (AntiState, NativeLoginCallBack).
class TapTapPlugin {
 public:
  virtual ~TapTapPlugin() = default;
  virtual void Call(const std::string& method, const std::string& argument) = 0;
  // The installed plugin; the desktop stand-in unless a test put another in.
  static std::unique_ptr<TapTapPlugin>& Installed();
};

class TapTap final : public LumoraCore::MonoSingleton<TapTap> {
 public:
  static constexpr const char* kUserIdKey = "tatap_UserID";
  FIELDS()

  TapTapPlugin* taptaAdpter = nullptr;
  bool isInit = false;
  std::function<void()> antiEndCall;

  bool TapTapInit(const std::string& taptapClientID);
  void TapTapAnti(std::function<void()> endCall);
  void AntiState(const std::string& str);
  void NativeLoginCallBack(const std::string& str);
  void TapTapLogin();
  void GetAccessToken();
  void GetCurrentProfile();
  std::string GetUserID();
  void ResetUserID();
  void OnApplicationPause(bool paused) override;
  // The iOS bridge's calls; nothing on this build.
  static void tapTapInit(const std::string&) {}
  static void startTapAnti(const std::string&) {}
};

// What the plugin class "com.lumora.googleauth.GoogleLogin" offers; it answers through NativeCallBack.
class GoogleLoginPlugin {
 public:
  virtual ~GoogleLoginPlugin() = default;
  virtual void Init() = 0;
  virtual void OnSignIn() = 0;
  static std::unique_ptr<GoogleLoginPlugin> (*factory)();
};

class GoogleAuthAdapter final : public LumoraCore::MonoSingleton<GoogleAuthAdapter> {
 public:
  static constexpr const char* TAG = "GoogleAuthAdapter";
  FIELDS()
  std::unique_ptr<GoogleLoginPlugin> androidCall;
  std::string javaClass = "com.lumora.googleauth.GoogleLogin";
  bool _init = false;
  std::function<void(const std::string&)> _authResultCall;

  void Init(std::function<void(const std::string&)> authSucCall);
  void SignIn();
  void NativeCallBack(const std::string& jsonStr);
};

namespace Login {

CHALK_ENUM(LoginType, None = -1, Guest = 1, WeChat = 2, Apple = 3, Google = 4, Facebook = 5);

struct LoginInfo {
  std::string LoginID;
  LoginType loginType = LoginType::None;
};
using LoginCall = std::function<void(bool, const LoginInfo*)>;

class IAppLogin {
 public:
  virtual ~IAppLogin() = default;
  virtual void Init(LoginCall authSucCall) = 0;
  virtual void Login() = 0;
  virtual void Logout() = 0;
};

class LoginMgr final : public LumoraCore::MonoSingleton<LoginMgr> {
 public:
  FIELDS()
  LoginCall loginCallBack;
  LoginInfo _currentLogInfo;
  std::map<LoginType, std::shared_ptr<IAppLogin>> dicLogins;

  void Register(LoginType type, std::shared_ptr<IAppLogin> login);
  void Login(LoginType type, LoginCall callBack);
  void LoginCallBack(bool isLoginSuc, const LoginInfo* loginInfo);
  void Logout(LoginType type);
  void GetUID(const std::function<void()>&) {}
};

}  // namespace Login

namespace GooglePGS {

// The Play Games bridge's proxy; its start does nothing on this build.
class PGSProxy {
 public:
  static constexpr const char* TAG = "PGSProxy";
  std::string javaClass = "com.lumora.pgs.PGS";
  void Init(const std::function<void(const std::string&)>&) {}
};

class PGS final : public LumoraCore::MonoSingleton<PGS> {
 public:
  FIELDS()
  std::string playid;
  void Init();
  void NativeCall(const std::string& str);
};

}  // namespace GooglePGS
}  // namespace chalk
