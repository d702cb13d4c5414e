#pragma once
// The facade of the publisher SDK: one component on the persistent root node "L_SDK". It starts the SDK once
// (clock, delayed calls, timed tasks, start counter), runs the network check, the SDK font wait and the
// play-time counter, takes the plugin's replies by method name, and offers the web view, the exit hook, the
// login flag and the channel name.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace chalk {

class Font;

class LSDK final : public Component {
 public:
  static LSDK* m_Instance;
  // The facade, created on the node "L_SDK" at first use; logs " LSDK is NUll" when it cannot be had.
  static LSDK* Instance();

  bool IsSdkInit = false;
  bool StartNetWorkCheck = false;
  std::shared_ptr<Font> font;  // the SDK font, once the bundle "font" is loaded
  bool isLogin = false;
  int interval = 5;
  static bool alertIsShow;
  std::function<void(const std::string&)> OnAlertCallBack;
  std::function<void()> OnPrivacyCall;
  std::function<void(bool, const std::string&)> OnUnZipCallBack;

  void Init();
  static void GetServerTime();
  static std::string ChannelName();
  static bool IsHardCore();
  void ExitGame();
  void ShowWeb(const std::string& url);
  // Asks the plugin to open the address in its web view.
  void ShowWebView(const std::string& url);
  bool IsLogin() const;
  void SetIsLogin(bool value) { isLogin = value; }
  void Login(const std::function<void()>& loginCallBack) { (void)loginCallBack; }
  static bool CheckSupportASTC() { return true; }
  static int GetNowLanguage();

  // Native replies (main thread).
  void AlertCallBack(const std::string& str);
  void PrivacyCall(const std::string& str);
  void IdafCallBack(const std::string& idfa);
  void UnZip(const std::string& path, const std::string& destination,
             std::function<void(bool, const std::string&)> onUnZipCallBack);
  void UnZipCallBack(const std::string& isSuc);
  void DeviceInfo(const std::string& info);
  // Delivers a plugin message by method name; false when no such method.
  bool ReceiveMessage(const std::string& method, const std::string& argument);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The three routines, one poll each per frame; public for tests.
  void NetworkErrorCheck();

 private:
  double networkWait_ = 3;
  bool fontDone_ = false;
  double playTimeWait_ = 0;
  bool clockLookupDone_ = false;
  bool crashPending_ = false;
  double crashAt_ = 0;
  void PollFont();
};

}  // namespace chalk
