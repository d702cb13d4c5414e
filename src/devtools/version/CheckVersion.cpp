/*
 * Finds the version entry for the running channel and hands it to one stored callback. StartCheck
 * picks the source: remote configuration, polled from Update until it is fetched or time runs out,
 * or an HTTP request. Text from either source goes through GetCurVersionInfo, and every result is
 * delivered by CallBack.
 */
#include "devtools/version/CheckVersion.h"

#include "devtools/remote/RemoteConfig.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "sdk/corelib/Log.h"
#include "sdk/net/HttpClient.h"
#include "sdk/tools/Tools.h"

namespace chalk::Lumora {

REGISTER_COMPONENT(CheckVersion);

// The first entry with a matching name wins, so later duplicates are ignored.
std::optional<VersionInfo> VersionInfos::GetVersionInfo() const {
  if (data.empty()) {
    Log::i("未获取到版本信息");
    return std::nullopt;
  }
  const std::string channel = L_SDK::Tools::GetChannelStr();
  for (const VersionInfo& info : data)
    if (info.name == channel) return info;
  Log::i("未获取到渠道:" + channel + "的版本信息");
  return std::nullopt;
}

CheckVersion* CheckVersion::Instance() {
  static Ref<CheckVersion> instance;  // one for the process, made on first access
  if (instance) return instance.Get();
  // The component needs a node in a scene. Nothing is stored on this path, so a later call can
  // still create it.
  if (!Scene::Current()) return nullptr;
  instance = Node::Create("CheckVersion")->AddComponent<CheckVersion>();
  return instance.Get();
}

void CheckVersion::CallBack(std::optional<VersionInfo> info) {
  // The callback is moved out and the member cleared before the call, so it runs once and may
  // itself start a new check without having its new callback wiped.
  auto callback = std::move(action);
  action = nullptr;
  if (callback) callback(std::move(info));
}

void CheckVersion::StartCheck(Callback callback, const std::string& url) {
  action = std::move(callback);
  // Ends any wait left from an earlier check, which would otherwise go on counting.
  waiting_ = false;
  if (L_SDK::Tools::IsHardCore()) {
    CallBack(std::nullopt);
    return;
  }
  ChannelID channel = L_SDK::Tools::Channel();
  if (channel == ChannelID::GooglePlay || channel == ChannelID::IOS_EN) {
    if (RemoteConfig::isFetchComplete) {
      RemoteFetchCallBack();
    } else {
      waiting_ = true;
      counter_ = 30;
      second_ = 0;
    }
    return;
  }
  if (url.empty()) {
    CallBack(std::nullopt);
    return;
  }
  // The request may outlast the component; if the component is gone when the answer arrives, the
  // callback is not called.
  Ref<CheckVersion> self(this);
  LumoraCore::HttpClient::Get(url, [self](const LumoraCore::HttpRet& answer) {
    if (!self) return;
    if (answer.isOk()) {
      self.Get()->CallBack(GetCurVersionInfo(answer.text()));
    } else {
      Log::i("Version Url Request Error");
      self.Get()->CallBack(std::nullopt);
    }
  });
}

void CheckVersion::Update() {
  if (waiting_) IWaitRemoteConfigFetchComplete();
}

void CheckVersion::IWaitRemoteConfigFetchComplete() {
  second_ += Scene::Current()->GetTime().delta;
  if (second_ < 1) return;
  // Subtracting one keeps the fraction: 0.75 + 0.5 gives 1.25, and 0.25 carries over. The fetch is
  // therefore tested about once a second, not every frame.
  second_ -= 1;
  --counter_;
  // Tested before the counter, so a fetch seen on the thirtieth step still counts as a success.
  if (RemoteConfig::isFetchComplete) {
    waiting_ = false;
    RemoteFetchCallBack();
  } else if (counter_ <= 0) {
    waiting_ = false;
    Log::i("RemoteConfig Version Time Out");
    CallBack(std::nullopt);
  }
}

void CheckVersion::RemoteFetchCallBack() {
  if (!RemoteConfig::isFetchComplete) return;
  std::string text = RemoteConfig::GetVersion();
  if (text.empty()) {
    CallBack(std::nullopt);
    return;
  }
  CallBack(GetCurVersionInfo(text));
}

std::optional<VersionInfo> CheckVersion::GetCurVersionInfo(const std::string& text) {
  Log::i("===VersionInfo:" + text);
  VersionInfos infos;
  std::string error;
  if (!ReadJsonFields(text, FieldedRef(infos), &error)) return std::nullopt;
  return infos.GetVersionInfo();
}

}  // namespace chalk::Lumora
