/*
 * Opens web links by kind or by address, and fetches and evaluates the version document.
 * UrlManager::Init loads the channel's links; UrlHelper::OpenURL asks UrlManager first and handles
 * the remaining kinds itself, with the actual opening done in OpenLink. For versions, Request
 * starts the download, Update collects and parses it, and SetVersionInfo stores the result that
 * CheckVersionUpdate and SimulateSplashProb rely on.
 */
#include "ui/links/Links.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "assets/BundleManager.h"
#include "assets/WebRequest.h"
#include "core/game/GameManager.h"
#include "engine/core/ComponentRegistry.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "sdk/tools/Tools.h"
#include "ui/helpers/DisplayHelpers.h"
#include "ui/screens/ScreenManagers.h"

namespace chalk {

REGISTER_COMPONENT(UrlButtonHelper);
REGISTER_COMPONENT(Pop_NewVersion);

namespace {

// A setting that cannot be read comes back as an empty string, so callers have a single case to
// test for.
std::string Setting(const char* path) {
  try {
    return platform::Platform::GetSettings().GetText(path);
  } catch (...) {
    return {};
  }
}

// The link is recorded before anything else, so empty and failed ones are listed too. Exceptions
// from the opener stop here and do not reach the click handler.
void OpenLink(const std::string& url) {
  UrlHelper::opened.push_back(url);
  if (url.empty()) return;
  try {
    platform::Platform::GetUrlOpener().Open(url);
  } catch (...) {
  }
}

}  // namespace

void UrlManager::Init() {
  std::string channel = L_SDK::Tools::ChannelName();
  // Set before the table is loaded, so the early returns below still leave a usable set with empty
  // links.
  _CurrentChannelUrl = ChannelUrlAssets{channel, {}, {}, {}};
  const TextAsset* asset =
      Asset::Loader() ? Asset::Loader()->LoadAsset<TextAsset>("gamedatas", "Url_" + channel) : nullptr;
  if (!asset) return;
  // With exceptions switched off, malformed text gives a discarded value, which the is_object test
  // rejects along with arrays and plain values.
  auto json = nlohmann::json::parse(asset->text, nullptr, false);
  if (!json.is_object()) return;
  auto text = [&](const char* key) {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : "";
  };
  _CurrentChannelUrl->mainPage = text("mainPage");
  _CurrentChannelUrl->rateUs = text("rateUs");
  // The table's keys count from 1 and the array from 0: "moreGame1" goes to index 0 and
  // "moreGame8" to index 7.
  for (int i = 0; i < 8; ++i)
    _CurrentChannelUrl->moreGame[i] = text(("moreGame" + std::to_string(i + 1)).c_str());
}

// The result tells whether the type is a channel link, not whether a page opened: an empty link
// still returns true, which keeps OpenURL from trying its other cases. Before Init it is false for
// every type.
bool UrlManager::OpenChannel(LinkType type) {
  if (!_CurrentChannelUrl) return false;
  const ChannelUrlAssets& links = *_CurrentChannelUrl;
  const std::string* link = nullptr;
  // The enum's numbers give the index, so 2003 becomes moreGame[2]. Renumbering those LinkType
  // entries would break this mapping.
  int value = static_cast<int>(type);
  if (type == LinkType::Channel_MainPage)
    link = &links.mainPage;
  else if (type == LinkType::Channel_RateUs)
    link = &links.rateUs;
  else if (value >= 2001 && value <= 2008)
    link = &links.moreGame[value - 2001];
  if (!link) return false;
  if (!link->empty()) OpenLink(*link);
  return true;
}

void UrlHelper::OpenURL(LinkType type) {
  if (UrlManager::Instance().OpenChannel(type)) return;
  if (type == LinkType::MoreGame) {
    if (ChannelString::GetChannelID() == 6)
      PopWindowManager::Instance().OpenWindow(PopWindowName::Pop_MoreGameGP);
    else
      OpenLink("");
  } else if (type == LinkType::Sina) {
    OpenLink(Setting("links.social"));
  }
}

void UrlHelper::OpenURL(const std::string& url) {
  if (!url.empty()) OpenLink(url);
}

void UrlButtonHelper::Awake() {
  if (auto* button = GetNode()->GetComponent<UIButton>())
    button->onClick.Add(Event<>::Listener(this, &UrlButtonHelper::OnClick));
}

void UrlButtonHelper::OnClick() {
  // The two calls are independent: a button with both a working link kind and an address opens
  // both, while the default Custom kind leaves only the address.
  UrlHelper::OpenURL(_LinkType);
  if (!url.empty()) UrlHelper::OpenURL(url);
}

// ---- version check ----

std::optional<GetVersionInfo> GetVersionInfo::Parse(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  GetVersionInfo info;
  // Missing keys keep their defaults, but a wrong type throws and rejects the whole document.
  // {"update": true} parses with version 0, while a version given as the string "12" yields
  // nullopt.
  try {
    if (json.contains("update")) info.update = json["update"].get<bool>();
    if (json.contains("version")) info.version = json["version"].get<float>();
    if (json.contains("title")) info.title = json["title"].get<std::string>();
    if (json.contains("content")) info.content = json["content"].get<std::string>();
    if (json.contains("url")) info.url = json["url"].get<std::string>();
    if (json.contains("splash")) info.splash = json["splash"].get<int>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return info;
}

VersionUpdateManager::VersionUpdateManager() {
  std::string host = Setting("hosts.publisher");
  _url = host.empty() ? std::string() : host + "/api/teacher_getversion_taptap_new.php";
}

// Defined here because the header only forward-declares WebRequest, and unique_ptr needs the
// complete type to delete it.
VersionUpdateManager::~VersionUpdateManager() = default;

// Only channel 7 changes the address chosen by the constructor; the call has to come before
// Request to have an effect.
void VersionUpdateManager::Init() {
  std::string host = Setting("hosts.publisher");
  if (ChannelString::GetChannelID() == 7)
    _url = host.empty() ? std::string() : host + "/api/teacher_getversion_ylh_new.php";
}

void VersionUpdateManager::Request() {
  // No publisher host: the service is off and nothing is sent.
  if (_url.empty()) return;
  request_ = std::make_unique<WebRequest>(_url, 30);
  request_->Send();
}

void VersionUpdateManager::Update() {
  if (!request_ || !request_->IsDone()) return;
  // Moving the request out makes IsRequesting false at once and ensures that a response is handled
  // a single time, whichever way this function returns.
  auto request = std::move(request_);
  if (request->IsError()) {
    spdlog::warn("Version update request warning : www {}", request->Error());
    return;
  }
  // A document that does not parse leaves the earlier _info in place.
  if (auto info = GetVersionInfo::Parse(request->Bytes())) SetVersionInfo(*info);
}

void VersionUpdateManager::SetVersionInfo(const GetVersionInfo& info) {
  spdlog::info("get version update info");
  IsVersionInfoReady = true;
  _info = info;
  auto& preferences = platform::Platform::GetPreferences();
  // Kept in the preferences because SimulateSplashProb reads it from there and does not need
  // _info.
  preferences.SetInt(kSplashKey, info.splash);
}

void VersionUpdateManager::CheckVersionUpdate() {
  if (!_info) {
    spdlog::info("Can not ready update info from server");
    return;
  }
  if (!_info->update) {
    spdlog::info("server close update");
    return;
  }
  if (_hasTriggerThisLifeTime) return;
  int current = GameManager::GetVersionCode();
  spdlog::info("version new:{} , current:{}", _info->version, current);
  // The comparison is strict: with current 11, version 12 sets the flag and 11 does not.
  if (_info->version > static_cast<float>(current)) _hasTriggerThisLifeTime = true;
}

bool VersionUpdateManager::SimulateSplashProb() {
  int64_t stored = platform::Platform::GetPreferences().GetInt(kSplashKey, 0);
  // With 30 stored, a draw of 29 gives true and 30 gives false; the default of 0 applies until a
  // value is stored.
  return ProbabilityTool::RandomInt(100) < stored;
}

// ---- new version notice ----

void Pop_NewVersion::Init(PopWindowName name) {
  PopWindowBase::Init(name);
  if (UIButton* download = _Download.Get())
    download->onClick.Add(Event<>::Listener(this, &Pop_NewVersion::OnClickDownload));
}

void Pop_NewVersion::SetWindow(const GetVersionInfo& info) {
  if (Text* topic = _Topic.Get()) {
    topic->localize = false;
    topic->SetText(info.title);
  }
  _linkUrl = info.url;
  std::string content = info.content;
  // The text may carry a line break as two characters, a backslash and an n. Each pair becomes one
  // real line break, so the search resumes one position further on.
  for (size_t at = content.find("\\n"); at != std::string::npos; at = content.find("\\n", at + 1))
    content.replace(at, 2, "\n");
  if (Text* body = _Content.Get()) {
    body->localize = false;
    body->SetText(content);
  }
}

void Pop_NewVersion::OnClickDownload() {
  if (!_linkUrl.empty()) {
    OpenLink(_linkUrl);
    return;
  }
  // No store app on the desktop: the game's page on the store's web site.
  OpenLink(Setting("links.storePage"));
}

}  // namespace chalk
