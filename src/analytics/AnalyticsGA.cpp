/*
 * Sends named events to TalkingData and to registered back ends, and starts the analytics
 * services. An event passes from the facade to TalkingDataGA, which queues it until the service
 * reports its start, and then to the Android class, which converts the values and calls the
 * plugin. The editor and two channels are filtered out along the way. The state is static and has
 * no lock, so it must not be used from several threads at once. The plugin object has to be made,
 * by Init or by an id request, before events can reach it.
 */
#include "analytics/AnalyticsGA.h"

#include <fmt/format.h>

#include "account/Authentication_Flow.h"
#include "cloudbackup/CosMgr.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/EventCenter.h"
#include "sdk/settings/SettingsAssets.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

bool InEditor() { return platform::Platform::GetDevice().IsEditor(); }

// The two channels whose builds carry no TalkingData plugin.
bool WithoutPlugin() {
  ChannelID channel = L_SDK::Tools::Channel();
  return channel == ChannelID::Honor || channel == ChannelID::HuaWei;
}

// Hashes the platform's device id, so an id is still available where the plugin is absent or
// returns an empty one.
std::string DeviceFallback() { return L_SDK::Tools::md5(platform::Platform::GetDevice().DeviceId()); }

std::unique_ptr<TalkingDataPlugin>& Installed() {
  static std::unique_ptr<TalkingDataPlugin> plugin;  // one per process
  return plugin;
}
// Kept apart from the pointer because an installed plugin does not count as existing until Make
// has run.
bool g_made = false;

// The owner of the start-up's listener on the SDK bus; it lives as long as the process.
const char kCheckListener = 0;

}  // namespace

// --- plugin object

void TalkingDataPlugin::Install(std::unique_ptr<TalkingDataPlugin> plugin) {
  // Destroys a plugin installed or made earlier, so pointers obtained from Make or Existing before
  // this call must not be used afterwards.
  Installed() = std::move(plugin);
}

TalkingDataPlugin* TalkingDataPlugin::Make() {
  if (!Installed()) Installed() = MakeDesktopTalkingData();
  g_made = true;
  return Installed().get();
}

TalkingDataPlugin* TalkingDataPlugin::Existing() { return g_made ? Installed().get() : nullptr; }

// --- facade

void AnalyticsGA::OnEvent(const std::string& actionId, const AnalyticsParams& parameters) {
  // TalkingData comes first, then the back ends in registration order. A back end must not
  // register another from its OnEvent, as that could move the vector being walked.
  TalkingDataGA::OnEvent(actionId, parameters);
  for (const auto& analytics : regList) analytics->OnEvent(actionId, parameters);
}

// The first call already reaches the back ends with the parameter form; the loop adds the plain
// form. A back end thus gets two calls for one event, while TalkingData gets one.
void AnalyticsGA::OnEvent(const std::string& eventId) {
  OnEvent(eventId, AnalyticsParams{{"触发条件", std::string("1")}});
  for (const auto& analytics : regList) analytics->OnEvent(eventId);
}

void AnalyticsGA::OnEvent(const std::string& eventId, const std::string& value) {
  OnEvent(eventId, AnalyticsParams{{"触发条件", value}});
  for (const auto& analytics : regList) analytics->OnEvent(eventId, value);
}

void AnalyticsGA::OnEvent(const std::string& eventId, const std::string& parameterKey,
                          const std::string& parameterVal) {
  OnEvent(eventId, AnalyticsParams{{parameterKey, parameterVal}});
}

// With 12 stored, 11 and 12 are rejected and 13 is accepted. With nothing stored the default is 0,
// so level 0 is not reported.
bool AnalyticsGA::SetLevel(int level) {
  auto& preferences = platform::Platform::GetPreferences();
  if (preferences.GetInt("talkingdatalevel", 0) >= level) {
    Log::i("当前统计等级小于旧等级,放弃上报");
    return false;
  }
  TalkingDataGA::OnEvent("等级", {{"Level", static_cast<int32_t>(level)}});
  preferences.SetInt("talkingdatalevel", level);
  return true;
}

// Goes straight to TalkingData and bypasses the registered back ends; an empty id sends nothing.
// BuyTip and OnEventReward work the same way.
void AnalyticsGA::SkipGame(const std::string& eventID) {
  if (!eventID.empty()) TalkingDataGA::OnEvent("看广告", {{"跳过小游戏", eventID}});
}

void AnalyticsGA::BuyTip(const std::string& eventID) {
  if (!eventID.empty()) TalkingDataGA::OnEvent("看广告", {{"购买提示", eventID}});
}

// Puts the id into the event name: "3" gives Chapter3_Completed. It uses the facade's OnEvent, so
// the back ends are told as well.
void AnalyticsGA::ChapterCompleted(const std::string& chapterID) {
  if (!chapterID.empty()) OnEvent("Chapter" + chapterID + "_Completed");
}

void AnalyticsGA::OnEventReward(const std::string& parameter) {
  if (!parameter.empty()) TalkingDataGA::OnEvent("广告统计", {{"激励广告", parameter}});
}

void AnalyticsGA::OnWatchIntAds() { TalkingDataGA::OnEvent("onWatchIntAds", {{"插页广告", int32_t{1}}}); }

void AnalyticsGA::OnStartWatchRewardAds(const std::string& parameterKey, const std::string& paramVal) {
  TalkingDataGA::OnEvent("onStartWatchRewardAds", {{parameterKey, paramVal}});
}

void AnalyticsGA::OnWatchRewardAds(const std::string& parameterKey, const std::string& paramVal) {
  TalkingDataGA::OnEvent("onWatchRewardAds", {{parameterKey, paramVal}});
}

// Null is ignored; the same object registered twice receives each event twice.
void AnalyticsGA::RegisterAnalytics(std::shared_ptr<IAnalytics> analytics) {
  if (analytics) regList.push_back(std::move(analytics));
}

// --- TalkingData

void TalkingDataGA::Init(const std::string& appId, const std::string& channelId) {
  if (InEditor()) return;
  td_android = true;
  TalkingData_Android::Init(appId, channelId);
}

// Cached after the first answer. Outside the editor the Android class is asked first; an empty
// answer, or the editor, leads to the hashed platform id.
std::string TalkingDataGA::GetDeviceId() {
  if (!deviceId.empty()) return deviceId;
  if (!InEditor()) {
    td_android = true;
    deviceId = TalkingData_Android::GetDeviceId();
  }
  if (deviceId.empty()) deviceId = DeviceFallback();
  return deviceId;
}

// An empty answer is not kept, so a later call asks the plugin again. In the editor it returns
// whatever is stored.
std::string TalkingDataGA::GetOAID() {
  if (!oaid.empty() || InEditor()) return oaid;
  td_android = true;
  oaid = TalkingData_Android::GetOAID();
  return oaid;
}

void TalkingDataGA::OnEvent(const std::string& eventId, const AnalyticsParams& parameters) {
  if (InEditor()) return;
  td_android = true;
  // Before the start report the event is copied into the queue, and onInitSuc sends it later
  // through this same method.
  if (isInit)
    TalkingData_Android::OnEvent(eventId, parameters);
  else
    eventCache.push_back({eventId, parameters});
}

// Unlike events, global values are not queued: until the plugin object exists the Android class
// returns without effect, so call this after Init.
void TalkingDataGA::SetGlobalKV(const std::string& key, const AnalyticsValue& val) {
  if (InEditor()) return;
  td_android = true;
  TalkingData_Android::SetGlobalKV(key, val);
}

void TalkingDataGA::RemoveGlobalKV(const std::string& key) {
  if (InEditor()) return;
  td_android = true;
  TalkingData_Android::RemoveGlobalKV(key);
}

void TalkingDataGA::onInitSuc() {
  // Set before the loop, otherwise OnEvent would put each queued event back into the cache.
  isInit = true;
  // Sent once each, then forgotten: the queue is taken before delivering.
  std::vector<TalkingDataEvent> queued;
  queued.swap(eventCache);
  for (const TalkingDataEvent& event : queued) OnEvent(event.eventID, event.parameters);
}

// Integer 5 becomes type java.lang.Double with text "5" and number 5.0; a text keeps number 0. A
// double holds any 32-bit integer exactly.
JavaValue TalkingData_Android::ToJava(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return {"java.lang.String", *text, 0};
  std::string text = std::to_string(std::get<int32_t>(value));
  return {"java.lang.Double", text, std::stod(text)};
}

// Makes the plugin object if needed and then starts it; on the two channels without the plugin
// nothing is made.
void TalkingData_Android::Init(const std::string& appId, const std::string& channelId) {
  if (WithoutPlugin() || InEditor()) return;
  TalkingDataPlugin::Make()->init(appId, channelId);
}

std::string TalkingData_Android::GetDeviceId() {
  if (WithoutPlugin()) {
    if (deviceId.empty()) deviceId = DeviceFallback();
    return deviceId;
  }
  if (deviceId.empty()) {
    TalkingDataPlugin* plugin = TalkingDataPlugin::Existing();
    if (!plugin) plugin = TalkingDataPlugin::Make();
    deviceId = plugin->getDeviceId();
    if (deviceId.empty()) deviceId = DeviceFallback();
  }
  return deviceId;
}

std::string TalkingData_Android::GetOAID() {
  if (WithoutPlugin()) return {};
  if (oaid.empty()) {
    TalkingDataPlugin* plugin = TalkingDataPlugin::Existing();
    if (!plugin) plugin = TalkingDataPlugin::Make();
    oaid = plugin->getOAID();
  }
  return oaid;
}

void TalkingData_Android::OnEvent(const std::string& eventId, const AnalyticsParams& parameters) {
  TalkingDataPlugin* plugin = TalkingDataPlugin::Existing();
  if (WithoutPlugin() || InEditor() || !plugin || parameters.empty()) return;
  std::vector<std::pair<std::string, JavaValue>> map;
  map.reserve(parameters.size());
  for (const auto& [key, value] : parameters) map.emplace_back(key, ToJava(value));
  plugin->onEvent(eventId, map);
}

void TalkingData_Android::SetGlobalKV(const std::string& key, const AnalyticsValue& val) {
  TalkingDataPlugin* plugin = TalkingDataPlugin::Existing();
  if (WithoutPlugin() || InEditor() || !plugin) return;
  plugin->setGlobalKV(key, ToJava(val));
}

void TalkingData_Android::RemoveGlobalKV(const std::string& key) {
  TalkingDataPlugin* plugin = TalkingDataPlugin::Existing();
  if (WithoutPlugin() || InEditor() || !plugin) return;
  plugin->removeGlobalKV(key);
}

// --- start-up

void TalkingDataInit::Init() {
  if (isInit) return;
  isInit = true;
  a(L_SDK::Tools::ChannelName());
}

void TalkingDataInit::a(const std::string& channel) {
  if (isInita) return;
  // Set before the settings are read: a start that finds no app id is not tried again in this
  // process, even with another channel name.
  isInita = true;
  const AnalyzeAsset* asset = AnalyzeAsset::GetConfig();
  std::string appId = asset ? asset->TalkingDataAppId : std::string();
  if (appId.empty()) {
    Log::w("渠道 [" + channel + "] ===AnalyzeAsset 中未发现 TalkingData 未配置跳过加载");
    return;
  }
  TalkingDataGA::Init(appId, channel);
}

void UmengInit::Init() {
  const AnalyzeAsset* asset = AnalyzeAsset::GetConfig();
  if (!AnalyzeAsset::CheckUmeng() || !asset) return;
  if (asset->UmengAppKey.empty())
    Log::w("===渠道 [" + L_SDK::Tools::ChannelName() + "] AnalyzeAsset 中未发现 [友盟] 未配置跳过加载");
}

void BeaconAction::Init() {
  if (!BeaconAsset::CheckBeacon()) return;
  const BeaconAsset* asset = BeaconAsset::GetConfig();
  if (!asset) return;
  // The asset is kept by its loader; the version is the app's.
  const_cast<BeaconAsset*>(asset)->Version = L_SDK::Tools::GetAppVersion();
  if (asset->AppKey.empty())
    Log::w("渠道 [" + L_SDK::Tools::ChannelName() + "] ===未发现 [腾讯灯塔统计] 未配置跳过加载");
}

void BeaconAction::Event(const std::string&, const std::map<std::string, std::string>&) {
  if (!m_isInit) return;
}

bool AnalyzeInit::IsVerified() { return Authentication_Flow::isAuth(); }

void AnalyzeInit::Init() {
  // The cloud-backup check's answer, as "cosci" {"触发条件": "1" or "0"}; a second start replaces it.
  L_SDK::EventCenter::RemoveEvent(&kCheckListener);
  L_SDK::EventCenter::AddEvent(&kCheckListener, CosMgr::kCheckEvent,
                               L_SDK::EventAction::Lambda([](const std::any& ready) {
                                 if (const bool* yes = std::any_cast<bool>(&ready))
                                   AnalyticsGA::OnEvent(CosMgr::kCheckEvent, *yes ? "1" : "0");
                               }));
  // Without verification TalkingData is not started here, and its events wait in the queue.
  // TalkingDataInit has its own guards, so a second start does not initialise it twice.
  if (IsVerified() || L_SDK::Tools::IsGooglePlayOrIOS()) TalkingDataInit::Init();
  UmengInit::Init();
  BeaconAction::Init();
  const AnalyzeAsset* asset = AnalyzeAsset::GetConfig();
  if (!asset) return;
  if (L_SDK::Tools::IsDev()) {
    Log::w("=== Dev模式不初始化Bugly   BuglyAppID:" + asset->BuglyAppID);
    return;
  }
  // The crash reporter of this build is the platform's own crash handler; it takes the app id only.
  Log::i("===Bugly AppID:" + asset->BuglyAppID);
}

}  // namespace chalk

namespace chalk {
namespace {
// The SDK's hooks into this feature: the start report, and the device id that the cloud backup hashes.
[[maybe_unused]] const bool kHooked = [] {
  // Set while this constant is initialised, so no start-up call has to connect the hooks.
  NativeHooks::talkingDataInitSuc = &TalkingDataGA::onInitSuc;
  L_SDK::Tools::analyticsDeviceId = &TalkingDataGA::GetDeviceId;
  return true;
}();
}  // namespace
}  // namespace chalk
