#include "sdk/bridge/AndroidJavaClassMgr.h"

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/LSDK.h"
#include "sdk/bridge/AppUtils.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/events/EventCenter.h"
#include "sdk/settings/BuildSetting.h"

namespace chalk {

AndroidJavaClassMgr& AndroidJavaClassMgr::Instance() {
  static AndroidJavaClassMgr* instance = new AndroidJavaClassMgr();
  return *instance;
}

bool AndroidJavaClassMgr::IsAndroid() { return platform::Platform::GetDevice().PlatformName() == "Android"; }

#define PLUGIN_OR(neutral) \
  if (!IsAndroid()) return neutral
#define PLUGIN_ONLY() \
  if (!IsAndroid()) return

std::string AndroidJavaClassMgr::GetPackageName() {
  PLUGIN_OR("");
  return AppUtils::Get().packageName();
}
std::string AndroidJavaClassMgr::GetPackageName2() {
  PLUGIN_OR("");
  return AppUtils::Get().packageName();
}
std::string AndroidJavaClassMgr::GetAppVer() {
  PLUGIN_OR("");
  return AppUtils::Get().appVer();
}
std::string AndroidJavaClassMgr::GetAppVersionCode() {
  PLUGIN_OR("");
  return AppUtils::Get().versionCode();
}
void AndroidJavaClassMgr::ShowLoading(const std::string& title, const std::string& msg) {
  PLUGIN_ONLY();
  AppUtils::Get().showProgressDialog(title, msg);
}
void AndroidJavaClassMgr::HideLoading() {
  PLUGIN_ONLY();
  AppUtils::Get().hideProgressDialog();
}
void AndroidJavaClassMgr::ShowAlert(const std::string& title, const std::string& msg, const std::string& one,
                                    const std::string& two) {
  PLUGIN_ONLY();
  AppUtils::Get().ShowAlert(title, msg, one, two);
}
void AndroidJavaClassMgr::ShowPrivacy(const std::string& title, const std::string& content,
                                      const std::string& protocol, const std::string& button) {
  PLUGIN_ONLY();
  AppUtils::Get().ShowPrivacyDialog(title, content, protocol, button);
}
void AndroidJavaClassMgr::ShowPrivacyWeb(const std::string& url) {
  PLUGIN_ONLY();
  AppUtils::Get().ShowWeb(url);
}
bool AndroidJavaClassMgr::IsMessageNotificationServiceOpen() {
  PLUGIN_OR(true);
  return AppUtils::Get().IsNotificationOpen();
}
void AndroidJavaClassMgr::OpenNotification() {
  PLUGIN_ONLY();
  AppUtils::Get().OpenNotificationSetting();
}
void AndroidJavaClassMgr::RequestPermissions(const std::string& permissions) {
  PLUGIN_ONLY();
  AppUtils::Get().requestPermissions(permissions);
}
std::string AndroidJavaClassMgr::GetUUID() {
  PLUGIN_OR("");
  return AppUtils::Get().GetUUID();
}
std::string AndroidJavaClassMgr::GetInternalPath() {
  PLUGIN_OR("");
  if (_internalPath.empty()) _internalPath = AppUtils::Get().GetInternalPath();
  return _internalPath;
}
void AndroidJavaClassMgr::CopyTextToClipboard(const std::string& text) {
  PLUGIN_ONLY();
  AppUtils::Get().CopyTextToClipboard(text);
}
void AndroidJavaClassMgr::InitSelfCrash() {
  PLUGIN_ONLY();
  AppUtils::Get().InitSelfCrash();
}
void AndroidJavaClassMgr::TestCrash() {
  PLUGIN_ONLY();
  AppUtils::Get().TestCrash();
}
std::string AndroidJavaClassMgr::GetPermisions() {
  PLUGIN_OR("");
  return AppUtils::Get().getPermisions();
}
void AndroidJavaClassMgr::ExitGame() {
  PLUGIN_ONLY();
  AppUtils::Get().exitGame();
}
void AndroidJavaClassMgr::ReStart() {
  PLUGIN_ONLY();
  AppUtils::Get().reStart();
}
std::string AndroidJavaClassMgr::GetFreeSpace() {
  PLUGIN_OR("100");
  return AppUtils::Get().getInternalFreeSpace();
}
std::string AndroidJavaClassMgr::GetIMEI() {
  PLUGIN_OR("");
  return AppUtils::Get().getIMEI();
}
std::string AndroidJavaClassMgr::GetAndroidID() {
  PLUGIN_OR("");
  try {
    return AppUtils::Get().getAndroidID();
  } catch (...) {
    return "";
  }
}
bool AndroidJavaClassMgr::isAppInstalled(const std::string& packageName) {
  PLUGIN_OR(false);
  if (packageName.empty()) return false;
  return AppUtils::Get().isAppInstalled(packageName);
}
int64_t AndroidJavaClassMgr::GetStartTime() {
  PLUGIN_OR(0);
  int64_t start = AppUtils::Get().getStartTime();
  spdlog::info("GetStartTime: {}", start);
  return start;
}
bool AndroidJavaClassMgr::IsDev() { return BuildSetting::IsDB(); }

#undef PLUGIN_OR
#undef PLUGIN_ONLY

// --- incoming

void NativeCallBack::InterstitialClose(const std::string&) {
  L_SDK::EventCenter::SendEvent(EventCenterName::InterstitialClose);
}
void NativeCallBack::RewardClose(const std::string&) {
  L_SDK::EventCenter::SendEvent(EventCenterName::RewardClose);
}
void NativeCallBack::RewardCallBack(const std::string&) {
  L_SDK::EventCenter::SendEvent(EventCenterName::RewardComplete);
}
void NativeCallBack::InitCallBack(const std::string&) {}
void NativeCallBack::AdLog(const std::string&) {}
void NativeCallBack::UidCallBack(const std::string& uid) {
  auto& prefs = platform::Platform::GetPreferences();
  prefs.SetText("ThirdUID", uid);
  prefs.Save();
  L_SDK::EventCenter::SendEvent(EventCenterName::UserInfo, std::any(uid));
}
void NativeCallBack::InstallReferrer(const std::string& referrer) {
  SdkMainQueue().Post([referrer] {
    if (NativeHooks::installReferrerParse) NativeHooks::installReferrerParse(referrer);
  });
}
void NativeCallBack::onTalkingDataIntSuc(const std::string&) {
  if (NativeHooks::talkingDataInitSuc) NativeHooks::talkingDataInitSuc();
}

bool NativeCallBack::ReceiveMessage(const std::string& method, const std::string& argument) {
  using Handler = void (NativeCallBack::*)(const std::string&);
  static const std::pair<const char*, Handler> kMethods[] = {
      {"InterstitialClose", &NativeCallBack::InterstitialClose},
      {"RewardClose", &NativeCallBack::RewardClose},
      {"RewardCallBack", &NativeCallBack::RewardCallBack},
      {"InitCallBack", &NativeCallBack::InitCallBack},
      {"AdLog", &NativeCallBack::AdLog},
      {"UidCallBack", &NativeCallBack::UidCallBack},
      {"InstallReferrer", &NativeCallBack::InstallReferrer},
      {"onTalkingDataIntSuc", &NativeCallBack::onTalkingDataIntSuc},
  };
  for (const auto& [name, handler] : kMethods) {
    if (method == name) {
      (this->*handler)(argument);
      return true;
    }
  }
  return false;
}

NativeCallBack* NativeCallBack::CreateReceiver() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Node* root = scene->FindRoot("L_SDK");
  if (!root) root = Node::Create("L_SDK");
  Node* node = root->Find("NativeCallBack");
  if (!node) node = Node::Create("NativeCallBack", root);
  return node->GetOrAddComponent<NativeCallBack>();
}

bool DeliverNativeMessage(const std::string& nodeName, const std::string& method,
                          const std::string& argument) {
  Scene* scene = Scene::Current();
  if (!scene) return false;
  Node* root = scene->FindRoot("L_SDK");
  if (!root) return false;
  if (nodeName == "L_SDK") {
    if (auto* facade = root->GetComponent<LSDK>()) return facade->ReceiveMessage(method, argument);
    return false;
  }
  if (nodeName == "NativeCallBack") {
    Node* node = root->Find("NativeCallBack");
    if (auto* receiver = node ? node->GetComponent<NativeCallBack>() : nullptr)
      return receiver->ReceiveMessage(method, argument);
  }
  return false;
}

void SendNativeMessage(const std::string& nodeName, const std::string& method, const std::string& argument) {
  SdkMainQueue().Post([nodeName, method, argument] {
    if (!DeliverNativeMessage(nodeName, method, argument))
      spdlog::warn("plugin message {}.{} has no receiver", nodeName, method);
  });
}

}  // namespace chalk
