#pragma once
// Outgoing calls to the publisher's Android plugin, one per SDK need. Each runs only when the running
// platform is Android (the desktop answers as one); elsewhere the neutral value comes back. Incoming plugin
// messages are delivered to the nodes "L_SDK" (the facade) and "NativeCallBack" (ads, login, referrer,
// analytics).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/bridge/AppUtils.h"
#include "sdk/corelib/Singleton.h"

namespace chalk {

class AndroidJavaClassMgr final : public LumoraCore::ISingleton {
 public:
  // The one manager, made at the first use.
  static AndroidJavaClassMgr& Instance();
  AndroidJavaClassMgr();

  static bool IsAndroid();
  // The Android application object (a static method of the plugin class).
  AndroidContext* GetCurApplication();
  std::string GetPackageName();
  std::string GetPackageName2();
  std::string GetAppVer();
  std::string GetAppVersionCode();
  void ShowLoading(const std::string& title, const std::string& msg);
  void HideLoading();
  void ShowAlert(const std::string& title, const std::string& msg, const std::string& one,
                 const std::string& two);
  void ShowPrivacy(const std::string& title, const std::string& content, const std::string& protocol,
                   const std::string& button);
  void ShowPrivacyWeb(const std::string& url);
  bool IsMessageNotificationServiceOpen();
  void OpenNotification();
  void RequestPermissions(const std::string& permissions);
  std::string GetUUID();
  std::string GetInternalPath();
  void CopyTextToClipboard(const std::string& text);
  void InitSelfCrash();
  void TestCrash();
  std::string GetPermisions();
  void ExitGame();
  void ReStart();
  std::string GetFreeSpace();
  std::string GetIMEI();
  std::string GetAndroidID();
  bool isAppInstalled(const std::string& packageName);
  int64_t GetStartTime();
  static bool IsDev();

  // The activity in front, set at creation on Android only.
  AndroidContext* currentActivity = nullptr;
  // The plugin object, made on the first plugin call and kept (a test may put its own in first).
  std::unique_ptr<AppUtils> appUtils;

 private:
  AppUtils& Utils();
  AndroidContext& Activity();
  std::string _internalPath;
};

// The plugin's log lines reach the SDK through this proxy, as "[NativeLog]" lines at info level.
class AndroidLogProxy final : public AndroidLog {
 public:
  void ShowLog(const std::string& str) override;
};

// The iOS entry points. This is an Android build: every one is empty or answers a fixed value, and nothing
// calls them.
class DeviceInfo_IOS {
 public:
  static void hideLoading() {}
  static void showLoading(const std::string&, const std::string&) {}
  static void ShowPrivacy(const std::string&, const std::string&, const std::string&, const std::string&) {}
  static void ShowPrivacyWeb(const std::string&) {}
  static void OpenNotification() {}
  static void P_ShowAlert(const std::string&, const std::string&, const std::string&, const std::string&) {}
  static void P_UnZip(const std::string&, const std::string&) {}
  static void P_CopyTextToClipboard(const std::string&) {}
  static void p_CallCrash() {}
  static void p_exit() {}
  static void p_Rater() {}
  static void p_DeviceInfo() {}
  static bool IsMessageNotificationServiceOpen() { return true; }
  static bool p_IsDev() { return true; }
  static std::string GetBundleVersion_IOS() { return ""; }
  static std::string GetAppInfo() { return ""; }
  static std::string P_GetIdfa() { return "00000000-0000-0000-00"; }
};

// The receiver of the plugin's ad, login, referrer and analytics messages, on the node "NativeCallBack" (a
// child of "L_SDK").
class NativeCallBack final : public Component {
 public:
  void InterstitialClose(const std::string&);
  void RewardClose(const std::string&);
  void RewardCallBack(const std::string&);
  void InitCallBack(const std::string& text);
  void AdLog(const std::string& text);
  void UidCallBack(const std::string& uid);
  void InstallReferrer(const std::string& referrer);
  void onTalkingDataIntSuc(const std::string&);
  bool ReceiveMessage(const std::string& method, const std::string& argument);

  // Finds or makes "L_SDK" and its child "NativeCallBack", and registers the log proxy with the plugin
  // (before the first scene).
  static NativeCallBack* CreateReceiver();
};

// Hands a plugin message to the named node's receiver on the main thread, at the queue's next turn.
void SendNativeMessage(const std::string& nodeName, const std::string& method, const std::string& argument);
// Delivers at once (the queue's own turn, and tests).
bool DeliverNativeMessage(const std::string& nodeName, const std::string& method,
                          const std::string& argument);

// Hooks other subsystems connect: the install-referrer parser and the analytics start notice.
struct NativeHooks {
  static inline void (*installReferrerParse)(const std::string&) = nullptr;
  static inline void (*talkingDataInitSuc)() = nullptr;
};

}  // namespace chalk
