/*
 * Carries traffic both ways between the game and the Android plugin. An outgoing call passes a
 * platform guard and is forwarded to one lazily made plugin object. An incoming message is queued
 * by SendNativeMessage, then DeliverNativeMessage picks the component by node name and that
 * component picks the handler by method name. Handlers mostly log or raise events, so the game's
 * subsystems need not know the plugin. CreateReceiver has to run before messages for
 * "NativeCallBack" can arrive.
 */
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
#include "sdk/corelib/Log.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/corelib/Singleton.h"
#include "sdk/events/EventCenter.h"
#include "sdk/settings/BuildSetting.h"

namespace chalk {

// Both guards expand to an if with a return and no closing semicolon, which the caller supplies.
// They must stand first in a method, before Utils() or Activity() is touched, and an else placed
// after one would bind to the hidden if.
#define PLUGIN_OR(neutral) \
  if (!IsAndroid()) return neutral
#define PLUGIN_ONLY() \
  if (!IsAndroid()) return

AndroidJavaClassMgr& AndroidJavaClassMgr::Instance() {
  return LumoraCore::SingletonProperty<AndroidJavaClassMgr>::Instance();
}

// Elsewhere than on Android the pointer stays null; Activity() fills it at its first use.
AndroidJavaClassMgr::AndroidJavaClassMgr() {
  if (IsAndroid()) currentActivity = &AndroidPlayer::currentActivity();
}

bool AndroidJavaClassMgr::IsAndroid() { return platform::Platform::GetDevice().PlatformName() == "Android"; }

// Made on demand, so an object placed in appUtils beforehand is used instead. Callers pass the
// platform guard first, so no plugin object is created on other platforms.
AppUtils& AndroidJavaClassMgr::Utils() {
  if (!appUtils) appUtils = MakeAppUtils();
  return *appUtils;
}
AndroidContext& AndroidJavaClassMgr::Activity() {
  if (!currentActivity) currentActivity = &AndroidPlayer::currentActivity();
  return *currentActivity;
}

AndroidContext* AndroidJavaClassMgr::GetCurApplication() {
  PLUGIN_OR(nullptr);
  // A static call, so asking for the application object does not create the plugin object.
  return AppUtils::getCurApplication();
}

// Asks the activity itself, whereas GetPackageName2 asks the plugin object and passes it the
// activity.
std::string AndroidJavaClassMgr::GetPackageName() {
  PLUGIN_OR("");
  return Activity().getPackageName();
}
std::string AndroidJavaClassMgr::GetPackageName2() {
  PLUGIN_OR("");
  return Utils().packageName(Activity());
}
std::string AndroidJavaClassMgr::GetAppVer() {
  PLUGIN_OR("");
  return Utils().appVer(Activity());
}
std::string AndroidJavaClassMgr::GetAppVersionCode() {
  PLUGIN_OR("");
  return Utils().versionCode(Activity());
}
void AndroidJavaClassMgr::ShowLoading(const std::string& title, const std::string& msg) {
  PLUGIN_ONLY();
  Utils().showProgressDialog(title, msg);
}
void AndroidJavaClassMgr::HideLoading() {
  PLUGIN_ONLY();
  Utils().hideProgressDialog();
}
void AndroidJavaClassMgr::ShowAlert(const std::string& title, const std::string& msg, const std::string& one,
                                    const std::string& two) {
  PLUGIN_ONLY();
  Utils().ShowAlert(Activity(), title, msg, one, two);
}
void AndroidJavaClassMgr::ShowPrivacy(const std::string& title, const std::string& content,
                                      const std::string& protocol, const std::string& button) {
  PLUGIN_ONLY();
  Utils().ShowPrivacyDialog(title, content, protocol, button);
}
void AndroidJavaClassMgr::ShowPrivacyWeb(const std::string& url) {
  PLUGIN_ONLY();
  Utils().ShowWeb(url);
}
bool AndroidJavaClassMgr::IsMessageNotificationServiceOpen() {
  // The neutral answer is true, so other platforms do not look as if notifications were switched
  // off.
  PLUGIN_OR(true);
  return Utils().IsNotificationOpen(Activity());
}
void AndroidJavaClassMgr::OpenNotification() {
  PLUGIN_ONLY();
  Utils().OpenNotificationSetting(Activity());
}
void AndroidJavaClassMgr::RequestPermissions(const std::string& permissions) {
  PLUGIN_ONLY();
  Utils().requestPermissions(permissions);
}
std::string AndroidJavaClassMgr::GetUUID() {
  PLUGIN_OR("");
  return Utils().GetUUID();
}
std::string AndroidJavaClassMgr::GetInternalPath() {
  PLUGIN_OR("");
  // The path is fetched once and kept. An empty answer is not remembered, so the next call asks
  // again.
  if (_internalPath.empty()) _internalPath = Utils().GetInternalPath(Activity());
  return _internalPath;
}
void AndroidJavaClassMgr::CopyTextToClipboard(const std::string& text) {
  PLUGIN_ONLY();
  Utils().CopyTextToClipboard(Activity(), text);
}
void AndroidJavaClassMgr::InitSelfCrash() {
  PLUGIN_ONLY();
  Utils().InitSelfCrash();
}
void AndroidJavaClassMgr::TestCrash() {
  PLUGIN_ONLY();
  Utils().TestCrash();
}
std::string AndroidJavaClassMgr::GetPermisions() {
  PLUGIN_OR("");
  return Utils().getPermisions();
}
void AndroidJavaClassMgr::ExitGame() {
  PLUGIN_ONLY();
  Utils().exitGame();
}
void AndroidJavaClassMgr::ReStart() {
  PLUGIN_ONLY();
  Utils().reStart();
}
std::string AndroidJavaClassMgr::GetFreeSpace() {
  // The amount travels as text, so the neutral value is a string too and callers must convert it.
  PLUGIN_OR("100");
  return Utils().getInternalFreeSpace();
}
std::string AndroidJavaClassMgr::GetIMEI() {
  PLUGIN_OR("");
  return Utils().getIMEI();
}
// Any exception from the plugin becomes an empty string, the same answer as on other platforms, so
// callers have one case for "no ID".
std::string AndroidJavaClassMgr::GetAndroidID() {
  PLUGIN_OR("");
  try {
    return Utils().getAndroidID();
  } catch (...) {
    return "";
  }
}
bool AndroidJavaClassMgr::isAppInstalled(const std::string& packageName) {
  PLUGIN_OR(false);
  // An empty name is answered here without a plugin call.
  if (packageName.empty()) return false;
  return Utils().isAppInstalled(packageName);
}
int64_t AndroidJavaClassMgr::GetStartTime() {
  PLUGIN_OR(0);
  int64_t start = Utils().getStartTime();
  spdlog::info("GetStartTime: {}", start);
  return start;
}
// Has no platform guard, because the answer comes from the build settings and not from the plugin.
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
// Raises RewardComplete, an event apart from RewardClose: a closed ad does not by itself report an
// earned reward.
void NativeCallBack::RewardCallBack(const std::string&) {
  L_SDK::EventCenter::SendEvent(EventCenterName::RewardComplete);
}
void NativeCallBack::InitCallBack(const std::string& text) { Log::i("===InitCallBack:" + text); }
void NativeCallBack::AdLog(const std::string& text) { Log::i("[NativeLog]" + text); }

// Uses the same prefix as AdLog, so lines from the log proxy and from plugin messages look alike
// in the log.
void AndroidLogProxy::ShowLog(const std::string& str) { Log::i("[NativeLog]" + str); }
void NativeCallBack::UidCallBack(const std::string& uid) {
  auto& prefs = platform::Platform::GetPreferences();
  prefs.SetText("ThirdUID", uid);
  // Saved before the event is sent, so a listener that reads ThirdUID finds the new value.
  prefs.Save();
  L_SDK::EventCenter::SendEvent(EventCenterName::UserInfo, std::any(uid));
}
void NativeCallBack::InstallReferrer(const std::string& referrer) {
  // The text is captured by value because the task runs after this method has returned. The hook
  // is tested inside the task, so one connected in the meantime still gets the referrer; with none
  // connected the referrer is dropped.
  SdkMainQueue().Post([referrer] {
    if (NativeHooks::installReferrerParse) NativeHooks::installReferrerParse(referrer);
  });
}
void NativeCallBack::onTalkingDataIntSuc(const std::string&) {
  // Unlike the referrer, this notice is passed on at once, and it is lost if no hook is connected
  // yet.
  if (NativeHooks::talkingDataInitSuc) NativeHooks::talkingDataInitSuc();
}

bool NativeCallBack::ReceiveMessage(const std::string& method, const std::string& argument) {
  using Handler = void (NativeCallBack::*)(const std::string&);
  // Built once, at the first message. The strings must match the names the plugin sends, letter
  // for letter, and a new handler is unreachable by message until it has a row here.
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
    // The std::string on the left makes this a comparison of text, not of pointers.
    if (method == name) {
      (this->*handler)(argument);
      return true;
    }
  }
  // Tells DeliverNativeMessage that the name is unknown, which SendNativeMessage then logs.
  return false;
}

// Can be called repeatedly: existing nodes and an existing component are reused, though each call
// registers a fresh log proxy. Without a scene it returns null before the proxy is registered.
NativeCallBack* NativeCallBack::CreateReceiver() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  Node* root = scene->FindRoot("L_SDK");
  if (!root) root = Node::Create("L_SDK");
  Node* node = root->Find("NativeCallBack");
  if (!node) node = Node::Create("NativeCallBack", root);
  auto* receiver = node->GetOrAddComponent<NativeCallBack>();
  try {
    AppTools::regLog(std::make_shared<AndroidLogProxy>());
  } catch (...) {
    // Without the plugin class there is no one to register with.
  }
  return receiver;
}

// Finds receivers but never creates them. False covers a missing scene, root or component as well
// as an unknown node or method, so the caller cannot tell these apart.
bool DeliverNativeMessage(const std::string& nodeName, const std::string& method,
                          const std::string& argument) {
  Scene* scene = Scene::Current();
  if (!scene) return false;
  Node* root = scene->FindRoot("L_SDK");
  if (!root) return false;
  if (nodeName == "L_SDK") {
    // Looks the component up directly, since LSDK::Instance() would create a facade just to
    // receive a message.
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
  // Copies all three strings, because the caller's references may be gone when the queue runs the
  // task. Receivers are looked up at that moment, so one created after the send still gets the
  // message.
  SdkMainQueue().Post([nodeName, method, argument] {
    if (!DeliverNativeMessage(nodeName, method, argument))
      spdlog::warn("plugin message {}.{} has no receiver", nodeName, method);
  });
}

}  // namespace chalk
