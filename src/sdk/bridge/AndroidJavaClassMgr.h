#pragma once
// Outgoing calls to the publisher's Android plugin, one per SDK need. Each runs only when the running
// platform is Android (the desktop answers as one); elsewhere the neutral value comes back. Incoming plugin
// messages are delivered to the nodes "L_SDK" (the facade) and "NativeCallBack" (ads, login, referrer,
// analytics).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace chalk {

class AndroidJavaClassMgr {
 public:
  static AndroidJavaClassMgr& Instance();

  static bool IsAndroid();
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

 private:
  std::string _internalPath;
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

  // Finds or makes "L_SDK" and its child "NativeCallBack" (before the first scene).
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
