/*
 * Finds the promotion meant for this app and hands its name, picture address and download address
 * to the pop-up. Init chooses the source by channel: the remote configuration holds a list of
 * entries with texts per language, while the publisher's host answers with a single entry. Both
 * sources are awaited in scheduler routines, so Init returns before the outcome is known. Anything
 * missing or unreadable ends the request without a pop-up; when no entry matches, the texts stay
 * empty and OpenSelfAD ignores them.
 */
#include "monetization/selfad/SelfADRequest.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "account/Authentication_Flow.h"
#include "assets/WebRequest.h"
#include "devtools/remote/RemoteConfig.h"
#include "monetization/selfad/Pop_SelfAD.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace {

// Lets the source write a value as text or as a number: "12" and 12 both give "12". A missing key
// and null both give an empty text.
std::string TextOf(const nlohmann::json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return {};
  return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

std::string SelfADRequest::SystemLanguageName() {
  // The device's language is its locale: the first locale variable that is set, its first entry.
  std::string locale;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty is passed over, so the next one decides.
    if (!value || !*value) continue;
    locale = value;
    locale = locale.substr(0, locale.find(':'));
    break;
  }
  // Cuts the language from the locale: "pt_BR.UTF-8" gives "pt" and "C.UTF-8" gives "C".
  const std::string code = locale.substr(0, locale.find_first_of("_-.@"));
  if (code == "zh") {
    // The region is searched for in the whole locale, because the code has already lost it:
    // "zh_TW:en" is cut to "zh_TW" and is Traditional, while "zh_CN.UTF-8" has none of the tags
    // and is Simplified.
    for (const char* tag : {"TW", "HK", "MO", "Hant"})
      if (locale.find(tag) != std::string::npos) return "ChineseTraditional";
    return "ChineseSimplified";
  }
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"fr", "French"},    {"de", "German"},
      {"ru", "Russian"},    {"es", "Spanish"},    {"pt", "Portuguese"}, {"it", "Italian"},   {"th", "Thai"},
      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"C", "English"},     {"POSIX", "English"}};
  for (const auto& [prefix, name] : kNames)
    if (code == prefix) return name;
  // No locale at all counts as English. A language outside the table, such as "nl_NL", gives
  // "Unknown", and SelfADCfg::GetInfo then normally falls back to its first text.
  return locale.empty() ? "English" : "Unknown";
}

// Compares each part between commas exactly, spaces included. In "com.a,com.b" the first part ends
// at 5, the second starts at 6 and, having no comma after it, is the last. "com.a, com.b" does not
// match the package "com.b".
bool SelfADRequest::NamesThisApp(const std::string& packageNames) {
  const std::string self = platform::Platform::GetDevice().PackageName();
  size_t start = 0;
  for (;;) {
    size_t comma = packageNames.find(',', start);
    if (packageNames.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == self)
      return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}

// The result points into I18N, so it is valid only while this entry lives and its list is
// unchanged. Null means that the entry has no texts.
const SelfADInfo* SelfADCfg::GetInfo() const {
  if (I18N.empty()) return nullptr;
  const std::string language = SelfADRequest::SystemLanguageName();
  for (const SelfADInfo& info : I18N)
    if (info.systemLanguage == language) return &info;
  return &I18N.front();
}

std::tuple<std::string, std::string, std::string> SelfADCfgs::GetInfo() const {
  std::string appName, imageUrl, downUrl;
  // The loop does not stop at a match: the last matching entry gives the download address, and the
  // last one with texts gives the name and picture.
  for (const SelfADCfg& entry : data) {
    if (!SelfADRequest::NamesThisApp(entry.packageName)) continue;
    downUrl = entry.DownUrl;
    if (const SelfADInfo* info = entry.GetInfo()) {
      appName = info->AppName;
      imageUrl = info->ImageUrl;
    }
  }
  return {appName, imageUrl, downUrl};
}

// Use out only after true. A wrong outer shape leaves it as it was, but an item that is no object
// fails the whole list after out has been cleared and perhaps partly filled. A language text that
// is no object is merely skipped.
bool SelfADCfgs::Parse(const std::string& text, SelfADCfgs& out) {
  auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) return false;
  auto list = document.find("data");
  if (list == document.end() || !list->is_array()) return false;
  out.data.clear();
  for (const auto& item : *list) {
    if (!item.is_object()) return false;
    SelfADCfg entry;
    entry.ID = TextOf(item, "ID");
    entry.packageName = TextOf(item, "packageName");
    entry.DownUrl = TextOf(item, "DownUrl");
    if (auto texts = item.find("I18N"); texts != item.end() && texts->is_array())
      for (const auto& each : *texts) {
        if (!each.is_object()) continue;
        entry.I18N.push_back(
            {TextOf(each, "systemLanguage"), TextOf(each, "AppName"), TextOf(each, "ImageUrl")});
      }
    out.data.push_back(std::move(entry));
  }
  return true;
}

void SelfADRequest::Init() {
  const ChannelID channel = L_SDK::Tools::Channel();
  if (channel == ChannelID::GooglePlay || channel == ChannelID::IOS_EN)
    RemoteConfigRequest();
  else
    UrlRequest();
}

void SelfADRequest::RemoteConfigRequest() {
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  // Waits, one check a frame, for as long as the remote configuration takes.
  scheduler->AddCoroutine("SelfADRequest.RemoteConfig", [](float) {
    // The text is read only after the fetch is complete; before that, an empty value could not be
    // told from one not yet fetched.
    if (!Lumora::RemoteConfig::isFetchComplete) return false;
    const std::string text = Lumora::RemoteConfig::GetString("Self_AD");
    if (text.empty()) return true;
    Log::i("Self_AD:" + text);
    SelfADCfgs configs;
    if (!SelfADCfgs::Parse(text, configs)) return true;
    auto [appName, imageUrl, downUrl] = configs.GetInfo();
    Pop_SelfAD::OpenSelfAD(appName, imageUrl, downUrl);
    return true;
  });
}

void SelfADRequest::UrlRequest() {
  // With the real-name check off, the publisher's host is not asked at all.
  if (Authentication_Flow::IsEn()) return;
  const std::string host = platform::Platform::GetSettings().GetText("hosts.publisher");
  if (host.empty()) return;  // no publisher host: the service is off
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  // The routine's copy of the pointer keeps the request alive after this function returns.
  auto request = std::make_shared<WebRequest>(host + "/api/app_ad.php", 15);
  request->Send();
  scheduler->AddCoroutine("SelfADRequest.Url", [request](float) {
    if (!request->IsDone()) return false;
    const long status = request->ResponseCode();
    // A failed request ends the wait for good; it is not sent again.
    if (request->IsError() || status < 200 || status > 299 || request->Bytes().empty()) return true;
    auto answer = nlohmann::json::parse(request->Bytes(), nullptr, false);
    if (!answer.is_object()) return true;
    // The host's answer is one entry, not a list, so the package check of SelfADCfgs::GetInfo is
    // made here.
    if (!NamesThisApp(TextOf(answer, "packageName"))) return true;
    // A key missing from the answer arrives as an empty text, which makes OpenSelfAD do nothing.
    Pop_SelfAD::OpenSelfAD(TextOf(answer, "AppName"), TextOf(answer, "ImageUrl"), TextOf(answer, "DownUrl"));
    return true;
  });
}

}  // namespace chalk
