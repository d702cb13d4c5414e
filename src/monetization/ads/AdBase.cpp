/*
 * Forwards ad requests from an adapter to its bridge, m_IAd, and without a bridge answers not
 * ready or shows nothing. Three of the shows also send an event on the SDK bus, carrying the
 * adapter's own network name, before the bridge is called. Around this stand the registry lookup,
 * the reading of settings by platform and channel, an Android bridge that records the calls made
 * to it, and native callbacks that are logged or turned into bus events.
 */
#include "monetization/ads/AdBase.h"

#include "monetization/common/Resources.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/EventCenter.h"
#include "sdk/tools/Tools.h"

namespace chalk::L_SDK {

AdBase* AdRegistry::Get(ADTYPE key) const {
  for (const auto& [k, ad] : entries_)
    if (k == key) return ad.get();
  return nullptr;
}

std::vector<ADTYPE> AdRegistry::Keys() const {
  std::vector<ADTYPE> keys;
  for (const auto& entry : entries_) keys.push_back(entry.first);
  return keys;
}

// Banner, cube and IsInterAdReady requests drop the caller's type and ask the bridge with A_Auto;
// the other requests that take a type pass it on unchanged.
bool AdBase::IsBannerReady(ADTYPE) { return m_IAd && m_IAd->IsBannerReady(ADTYPE::A_Auto); }
void AdBase::ShowBannerAd(ADTYPE) {
  if (m_IAd) m_IAd->ShowBannerAd(ADTYPE::A_Auto);
}
void AdBase::HideBannerAd() {
  if (m_IAd) m_IAd->HideBannerAd();
}
bool AdBase::IsCubeReady(ADTYPE) { return m_IAd && m_IAd->IsCubeReady(ADTYPE::A_Auto); }
void AdBase::ShowClueAd(ADTYPE) {
  if (m_IAd) m_IAd->ShowClueAd(ADTYPE::A_Auto);
}
void AdBase::HideClueAd() {
  if (m_IAd) m_IAd->HideClueAd();
}
bool AdBase::IsInterAdReady(ADTYPE) { return m_IAd && m_IAd->IsInterAdReady(ADTYPE::A_Auto); }
bool AdBase::IsInterAd_WaitTimeReady(ADTYPE adtype) {
  return m_IAd && m_IAd->IsInterAd_WaitTimeReady(adtype);
}
void AdBase::ShowInterstitialAd_WaitTime(ADTYPE adtype) {
  if (m_IAd) m_IAd->ShowInterstitialAd_WaitTime(adtype);
}
void AdBase::ShowInterstitialAd(ADTYPE adtype) {
  EventCenter::SendEvent(EventCenterName::PlayInterstitialName, std::any(EnumName(adType)));
  if (m_IAd) m_IAd->ShowInterstitialAd(adtype);
}
bool AdBase::IsRewardAdReady(ADTYPE adtype) { return m_IAd && m_IAd->IsRewardAdReady(adtype); }
void AdBase::ShowRewardAd(ADTYPE adtype) {
  EventCenter::SendEvent(EventCenterName::PlayVideoName, std::any(EnumName(adType)));
  if (m_IAd) m_IAd->ShowRewardAd(adtype);
}
void AdBase::ShowRewardAdConfig() {
  if (m_IAd) m_IAd->ShowRewardAdConfig();
}
void AdBase::ShowRewardAd2() {
  if (m_IAd) m_IAd->ShowRewardAd2();
}
bool AdBase::IsFullScreenVideoAdReady() { return m_IAd && m_IAd->IsFullScreenVideoAdReady(); }
void AdBase::ShowFullScreenVideoAd() {
  // Full-screen videos share the event name of interstitials, so a listener cannot tell the two
  // apart by it.
  EventCenter::SendEvent(EventCenterName::PlayInterstitialName, std::any(EnumName(adType)));
  if (m_IAd) m_IAd->ShowFullScreenVideoAd();
}
bool AdBase::IsExpressFeedReady(ADTYPE adtype) { return m_IAd && m_IAd->IsExpressFeedReady(adtype); }
void AdBase::ShowExpressFeedAd(ADTYPE adtype) {
  if (m_IAd) m_IAd->ShowExpressFeedAd(adtype);
}
void AdBase::HideExpressFeedAd() {
  if (m_IAd) m_IAd->HideExpressFeedAd();
}
void AdBase::OnExitGame() {
  if (m_IAd) m_IAd->OnExitGame();
}

std::optional<std::string> AdBase::GetConfig(const std::string& className, const std::string& assetName,
                                             std::string& jsonStr) {
  // Set first, so that a caller who ignores the result still holds valid, empty JSON after a
  // failure.
  jsonStr = "{}";
  auto alert = [](const std::string& message) {
    Tools::ShowNativeAlert("警告", message, "确定", "", nullptr, nullptr);
  };
  const std::string channel = LSDK::ChannelName();
  if (channel.empty()) {
    alert("未发现" + className + "配置 对应的渠道名称");
    return std::nullopt;
  }
  if (channel == "IOS") {
    alert("渠道选择错误,当前为安卓渠道,但是你选择的是IOS渠道配置");
    return std::nullopt;
  }
  const std::string path = "LSDK/" + Tools::GetPlatformName() + "/" + channel + "/" + assetName;
  auto text = ReadResource(path);
  // The bare asset name is the second choice, so one shared file can serve channels without their
  // own. If both are missing, the alert names only the first path.
  if (!text) text = ReadResource(assetName);
  if (!text) {
    alert("没找到广告配置文件: Resources/" + path);
    return std::nullopt;
  }
  jsonStr = *text;
  return text;
}

// Alerts once per call, at the first empty id. A null or empty list passes without an alert.
void AdBase::CheckID(ADTYPE type, const std::vector<std::string>* appID) {
  if (!appID || appID->empty()) return;
  for (const std::string& id : *appID) {
    if (id.empty()) {
      Tools::ShowNativeAlert("警告", "未配置 " + EnumName(type) + " 相关ID", "确定", "", nullptr, nullptr);
      return;
    }
  }
}

// The class name is stored before the platform test, so recorded calls carry it even when the
// result is null.
AdAndroid* AdAndroid::Init(const std::string&, const std::string& androidJavaClass) {
  javaClass = androidJavaClass;
  if (!Platform::IsAndroid) return nullptr;
  // No ad network class ships with the desktop build: the handle stays empty, as for a missing class.
  hasClass = false;
  return this;
}

// Records the call and returns false, which the readiness methods pass on as not ready and the
// show methods ignore.
bool AdAndroid::Call(const std::string& method) {
  calls.push_back(javaClass + "." + method);
  return false;
}

Google_AdmobAdMgr* Google_AdmobAdMgr::Instance = nullptr;
TTAdsMgr* TTAdsMgr::Instance = nullptr;
TanvADManager* TanvADManager::Instance = nullptr;

void TTAdsMgr::TTCallBack(const std::string& str) { spdlog::warn("{}", str); }
void TTAdsMgr::LogCallBack(const std::string& str) { spdlog::warn("{}", str); }
void TTAdsMgr::InterstitialClose(const std::string&) {
  EventCenter::SendEvent(EventCenterName::InterstitialClose);
}
void TTAdsMgr::RewardClose(const std::string&) { EventCenter::SendEvent(EventCenterName::RewardClose); }
void TTAdsMgr::RewardCallBack(bool) { EventCenter::SendEvent(EventCenterName::RewardComplete); }

void TanvADManager::GetTanvADConfig() {
  std::string json;
  GetConfig("TanvADAsset", "TanvADAsset", json);
  Log::i("==:" + json);
}

}  // namespace chalk::L_SDK
