/*
 * Starts the SDK's services in a fixed order and then drives its periodic work from Update by
 * counting frame time down. Plugin replies enter through ReceiveMessage, which picks a handler by
 * name; the handlers pass the result on through a stored callback, an event or saved user data.
 * Instance has to find or make the component first, and Init is a separate call that brings up the
 * clock, analytics, ads and purchases.
 */
#include "sdk/LSDK.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsGA.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "monetization/ads/AdManager.h"
#include "monetization/iap/IAPManager.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/UrlOpener.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/clock/ServerTime.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/events/EventCenter.h"
#include "sdk/events/TimeMgr.h"
#include "sdk/files/ZipHelper.h"
#include "sdk/storage/UserData.h"
#include "sdk/tools/Tools.h"

namespace chalk {

LSDK* LSDK::m_Instance = nullptr;
// Static, so a facade made after the old one was destroyed still knows that the alert was raised.
bool LSDK::alertIsShow = false;

// Reuses the cached pointer only while the component is alive; otherwise it looks for the root
// node again and takes the component already on it or adds one. Without a current scene it returns
// null, so callers must test the result.
LSDK* LSDK::Instance() {
  if (m_Instance && m_Instance->IsAlive()) return m_Instance;
  m_Instance = nullptr;
  Scene* scene = Scene::Current();
  if (!scene) {
    spdlog::warn(" LSDK is NUll");
    return nullptr;
  }
  Node* root = scene->FindRoot("L_SDK");
  if (!root) root = Node::Create("L_SDK");
  m_Instance = root->GetOrAddComponent<LSDK>();
  return m_Instance;
}

// IsSdkInit belongs to the component, so a repeated call on the same facade does nothing, while a
// newly created facade runs the whole sequence again.
void LSDK::Init() {
  if (IsSdkInit) return;
  Log::i(fmt::format(fmt::runtime("===渠道:{0} --渠道ID:{1}"), L_SDK::Tools::GetChannelStr(),
                     L_SDK::Tools::GetChannelID()));
  Log::i("===版本:" + L_SDK::Tools::GetAppVersion() + "_" + L_SDK::Tools::GetAppVersionCode());
  // The plugin's messages need their receiver before any plugin is started.
  NativeCallBack::CreateReceiver();
  GetServerTime();
  AnalyzeInit::Init();
  AdManager::Create();
  IAPManager::Create();
  TimeMgr::Instance();
  L_SDK::EventCenter::AddEvent(this, EventCenterName::PlayVideoName,
                               L_SDK::EventAction::Owned(this, "PlayVideoName", [](const std::any& name) {
                                 // The pointer form of any_cast gives null for another payload
                                 // type instead of throwing, so such an event is just not logged.
                                 if (auto* text = std::any_cast<std::string>(&name))
                                   Log::i("LSDK====播放激励 " + *text + " 广告");
                               }));
  L_SDK::EventCenter::AddEvent(
      this, EventCenterName::PlayInterstitialName,
      L_SDK::EventAction::Owned(this, "PlayInterstitialName", [](const std::any& name) {
        if (auto* text = std::any_cast<std::string>(&name)) Log::i("LSDK====播放插页 " + *text + " 广告");
      }));
  if (auto* scheduler = L_SDK::DelayCallAction::Instance())
    scheduler->DelayStart(0.5f, [] { L_SDK::Tools::InitSelfCrash(); });
  UserData::GetData().AddStartCount();
  IsSdkInit = true;
}

void LSDK::GetServerTime() {
  // Within LSDK the bare name GetServerTime means this method, so the clock type of the same name
  // needs the chalk:: prefix. A time above 0 means the clock already has an answer and no new
  // request is needed.
  if (chalk::GetServerTime::NTPServerTime.load() > 0) return;
  chalk::GetServerTime::DataStandardTime();
}

std::string LSDK::ChannelName() { return L_SDK::Tools::ChannelName(); }
bool LSDK::IsHardCore() { return L_SDK::Tools::IsHardCore(); }

void LSDK::ExitGame() {
  // Either pointer can be null, and then there is nobody to tell about the exit.
  if (AdManager* ads = AdManager::Existing())
    if (L_SDK::AdCtr* networks = ads->ExistingAdCtr()) networks->OnExitGame();
}

// The desktop answers as a device, so the plugin's web view opens the address.
void LSDK::ShowWeb(const std::string& url) { ShowWebView(url); }
void LSDK::ShowWebView(const std::string& url) { AndroidJavaClassMgr::Instance().ShowPrivacyWeb(url); }

// The stored flag counts only on mini-game and Hxr builds; elsewhere the answer is true whatever
// SetIsLogin stored.
bool LSDK::IsLogin() const {
  if (L_SDK::Tools::IsMiniGame() || L_SDK::Platform::IsHxr) return isLogin;
  return true;
}

// Returns 1 for Chinese, 6 for Japanese and 2 for the rest, the codes by which NetworkErrorCheck
// picks its text. rfind at position 0 tests only the prefix: LANG "ja_JP.UTF-8" gives 6,
// "en_US.UTF-8" or an unset LANG gives 2.
int LSDK::GetNowLanguage() {
  if (L_SDK::Tools::IsChinese()) return 1;
  const char* lang = std::getenv("LANG");
  if (lang && std::string(lang).rfind("ja", 0) == 0) return 6;
  return 2;
}

void LSDK::AlertCallBack(const std::string& str) {
  if (OnAlertCallBack) OnAlertCallBack(str);
}

void LSDK::PrivacyCall(const std::string&) {
  Log::i("===同意了隐私协议===");
  // The callback runs before GamePrivacyOk is written, so code inside it still reads the earlier
  // value.
  if (OnPrivacyCall) OnPrivacyCall();
  platform::Platform::GetPreferences().SetInt("GamePrivacyOk", 1);
}

void LSDK::IdafCallBack(const std::string& idfa) {
  Log::i("===IOS IDFA:" + idfa);
  // Stored before the event goes out, so a listener can already read it from Tools.
  L_SDK::Tools::IOSADFA = idfa;
  L_SDK::EventCenter::SendEvent(EventCenterName::IDFA, std::any(idfa));
}

void LSDK::UnZip(const std::string& path, const std::string& destination,
                 std::function<void(bool, const std::string&)> onUnZipCallBack) {
  // The copy must be taken before the std::move below empties the parameter. It serves
  // UnZipCallBack, and a second UnZip call replaces it.
  OnUnZipCallBack = onUnZipCallBack;
  L_SDK::ZipHelper::AsyncUnZip(path, destination, std::move(onUnZipCallBack), "");
}

void LSDK::UnZipCallBack(const std::string& isSuc) {
  // Only the exact text "1" counts as success; the message carries no reason, so the error text
  // stays empty.
  if (OnUnZipCallBack) OnUnZipCallBack(isSuc == "1", "");
}

void LSDK::DeviceInfo(const std::string& info) {
  if (info.empty()) return;
  // With exceptions switched off, bad JSON yields a discarded value. The object test and the key
  // test come before the lookup, so malformed input leaves the stored ID unchanged.
  auto parsed = nlohmann::json::parse(info, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("device_id")) return;
  const auto& id = parsed["device_id"];
  // A non-string ID is hashed by its JSON text, so the number 42 and the string "42" give the same
  // device ID.
  UserData::GetData().SetDeviceID(L_SDK::Tools::md5(id.is_string() ? id.get<std::string>() : id.dump()));
}

bool LSDK::ReceiveMessage(const std::string& method, const std::string& argument) {
  if (method == "AlertCallBack")
    AlertCallBack(argument);
  else if (method == "PrivacyCall")
    PrivacyCall(argument);
  else if (method == "IdafCallBack")
    IdafCallBack(argument);
  else if (method == "UnZipCallBack")
    UnZipCallBack(argument);
  else if (method == "DeviceInfo")
    DeviceInfo(argument);
  else
    return false;
  return true;
}

void LSDK::Start() {
  networkWait_ = 3;
  playTimeWait_ = 0;  // the first interval is added at once
}

void LSDK::NetworkErrorCheck() {
  if (!StartNetWorkCheck || chalk::GetServerTime::HaveNetWork()) return;
  // The check comes round every three seconds, so this keeps a lasting outage from stacking
  // dialogs.
  if (alertIsShow) return;
  alertIsShow = true;
  std::string title = "Network error",
              message =
                  "Please enable network and try again, indie game development is not easy, please "
                  "understand and support us!",
              button = "Exit";
  const int language = GetNowLanguage();
  if (language == 1) {
    title = "网络错误";
    message = "请打开网络后重启游戏，独立游戏不易，广告是我们唯一的收入来源，还请支持与理解，谢谢！";
    button = "退出游戏";
  } else if (language == 6) {
    title = "ネットワークエラー";
    message = "ネットを開けってゲームを再開してください、ゲームの開発をサポートしてありがとうございます。";
    button = "クローズ";
  }
  L_SDK::Tools::ShowNativeAlert(
      title, message, button, "", [] { L_SDK::Tools::ExitGame(); }, nullptr);
}

void LSDK::PollFont() {
  if (fontDone_) return;
  Bundle* bundle = Assets::Instance().Find("font");
  if (!bundle) return;
  // Set before the search, so a bundle without a loadable match is not scanned again each frame;
  // font then stays null. An entry that fails to load is skipped and the next match is tried.
  fontDone_ = true;
  for (const std::string& entry : bundle->Entries()) {
    if (entry.find("HanSans") == std::string::npos) continue;
    auto bytes = bundle->View(entry);
    if (!bytes) continue;
    std::string why;
    if (auto loaded = Font::Load(std::move(*bytes), {}, &why)) {
      font = loaded;
      return;
    }
  }
}

void LSDK::Update() {
  // Without a scene the step is 0 and both countdowns stand still.
  const float dt = Scene::Current() ? Scene::Current()->GetTime().delta : 0.0f;
  // The clock's look-up routine: the workers start once a network is reachable.
  if (!clockLookupDone_ && chalk::GetServerTime::isInit.load() && !L_SDK::Tools::IsMiniGame() &&
      chalk::GetServerTime::HaveNetWork()) {
    // Latched so that the look-ups start once per component, even if the network drops and
    // returns.
    clockLookupDone_ = true;
    chalk::GetServerTime::StartLookups();
  }
  networkWait_ -= dt;
  if (networkWait_ <= 0) {
    networkWait_ += 3;
    NetworkErrorCheck();
  }
  PollFont();
  playTimeWait_ -= dt;
  if (playTimeWait_ <= 0) {
    // Adding the interval, rather than setting it, keeps the overshoot. With 5 left and a 12
    // second frame the wait falls to -7, five seconds are credited and it becomes -2; the next
    // frame credits five more. Long frames are thus caught up by one interval per frame.
    playTimeWait_ += interval;
    UserData::GetData().AddTotalTime(interval);
  }
  // The back key: its release hands the exit to the ad networks.
  if (Input::Instance().GetKeyUp(Key::kEscape)) ExitGame();
}

void LSDK::OnDestroy() {
  chalk::GetServerTime::StopLookups();
  UserData::Flush();
  // The test keeps a late destruction from clearing the pointer to a newer facade.
  if (m_Instance == this) m_Instance = nullptr;
}

}  // namespace chalk
