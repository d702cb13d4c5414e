/*
 * Asks the install-referrer plugin for its text, deciphers the campaign fields inside it and
 * passes them on to the event bus and Firebase Analytics. Init waits on the scheduler and calls
 * GetInstallReferrer; the answer returns through the hook set at the end of the file, which points
 * to Parse. Parse fills dicProperty, and only a fully decoded referrer reaches
 * InstallReferrerSend, the bus and the preferences. InstallReferrerSend keeps its own copy of the
 * fields, then logs them as one event and sets them as user properties one at a time.
 */
#include "analytics/InstallReferrer.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsGA.h"
#include "devtools/remote/RemoteConfig.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/Log.h"
#include "sdk/events/DelayCallAction.h"
#include "sdk/events/EventCenter.h"
#include "sdk/settings/SettingsAssets.h"

namespace chalk {
namespace {

constexpr const char* kRoutine = "gppay_SendUserProperty";

// The first `count` characters (code points) of a UTF-8 text.
std::string Cut(const std::string& text, size_t count) {
  size_t i = 0, seen = 0;
  while (i < text.size() && seen < count) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the sequence, so a cut never splits a character: 0xC3 is
    // below 0xE0 and skips 2 bytes, yet counts as one character.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++seen;
  }
  // A truncated last sequence can push i past the end, hence the clamp.
  return text.substr(0, std::min(i, text.size()));
}

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument(std::string("not a hexadecimal digit: ") + c);
}

// The plugin class "com.lumora.google.installreferrer.GooglePlayInstallReferrer": on the desktop it answers
// with the setting on a later frame.
void PluginInit(const std::string&) {
  std::string referrer = platform::Platform::GetSettings().GetText("standins.installReferrer");
  if (!referrer.empty()) SendNativeMessage("NativeCallBack", "InstallReferrer", referrer);
}

}  // namespace

std::string GooglePlayInstallReferrer::FacebookAppId() {
  auto text = LSDKAssets::FindAssetText("FacebookSettings", "FacebookSettings");
  if (!text) {
    Log::i("===FacebookSettings 类型未找到。");
    return {};
  }
  auto settings = nlohmann::json::parse(*text, nullptr, false);
  if (!settings.is_object() || !settings.contains("appIds") || !settings["appIds"].is_array()) {
    Log::i("===Fb appIds 属性未找到。");
    return {};
  }
  if (settings["appIds"].empty() || !settings["appIds"][0].is_string()) {
    Log::i("===FacebookSettings appIds 私有属性未找到。");
    return {};
  }
  std::string id = settings["appIds"][0].get<std::string>();
  Log::i("===Fb AppID:" + id);
  return id;
}

void GooglePlayInstallReferrer::Init() {
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (!scheduler) return;
  auto sum = std::make_shared<float>(0);
  // A step answers true when it is done.
  scheduler->AddCoroutine("GooglePlayInstallReferrer", [sum](float dt) {
    *sum += dt;
    // False keeps the routine waiting. An exception from the request is swallowed and the step
    // still answers true, so the request is made once and not retried.
    if (*sum <= 1) return false;
    try {
      GetInstallReferrer();
    } catch (...) {
    }
    return true;
  });
}

void GooglePlayInstallReferrer::GetInstallReferrer() {
  if (platform::Platform::GetDevice().IsEditor()) return;
  PluginInit(FacebookAppId());
}

std::string GooglePlayInstallReferrer::HexStringToBytes(const std::string& hex) {
  if (hex.size() % 2 != 0)
    throw std::invalid_argument("Hex string must have an even length.  string length:" +
                                std::to_string(hex.size()));
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  // The high digit comes first: "1f" gives 1 * 16 + 15 = 31. The even length checked above keeps i
  // + 1 in range.
  for (size_t i = 0; i < hex.size(); i += 2)
    bytes += static_cast<char>(Nibble(hex[i]) * 16 + Nibble(hex[i + 1]));
  return bytes;
}

std::string GooglePlayInstallReferrer::Decrypt(const std::string& ciphertext, const std::string& nonce,
                                               const std::string& key) {
  // The cipher call takes the key before the nonce, the reverse of this method's own parameters.
  // All three are raw bytes, already converted from hexadecimal.
  auto plain = crypto::AesGcmDecrypt(ciphertext, key, nonce);
  if (!plain) {
    Log::i("GooglePlayInstallReferrer: the campaign data does not decipher");
    return {};
  }
  return *plain;
}

void GooglePlayInstallReferrer::Parse(const std::string& referrer) {
  // Cleared before any check, so every early return below leaves no fields from an earlier
  // referrer.
  dicProperty.clear();
  _referrer = referrer;
  Log::i("GooglePlayInstallReferrer->Parse:" + referrer);
  if (referrer.empty()) return;
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t amp = referrer.find('&', start);
    parts.push_back(referrer.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  // The last part is only a fallback: without a match it fails the next check and is reported as
  // not_utm_content. With several matches the last one wins.
  std::string taken = parts.back();
  for (const std::string& part : parts)
    if (part.find("utm_content=") != std::string::npos) taken = part;
  if (taken.find("utm_content=") == std::string::npos) {
    AnalyticsGA::OnEvent("GooglePlayReferrer", "not_utm_content", "1");
    return;
  }
  // 12 is the length of "utm_content=". Every occurrence is removed, leaving the bare JSON text.
  for (size_t at; (at = taken.find("utm_content=")) != std::string::npos;) taken.erase(at, 12);
  platform::Platform::GetFileSystem().Write("InstallReferrer.txt", taken);
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
  // and so ends in the return below.
  auto content = nlohmann::json::parse(taken, nullptr, false);
  if (!content.is_object() || !content.contains("source") || !content["source"].is_object()) return;
  const auto& source = content["source"];
  if (!source.contains("data") || !source.contains("nonce") || !source["data"].is_string() ||
      !source["nonce"].is_string())
    return;
  auto asset = FBInstallReferrerAsset::Load();
  if (!asset || asset->FB_Install_Referrer_Decryption_Key.empty()) {
    Log::w("===未配置 FB_Install_Referrer_Decryption_Key");
    return;
  }
  std::string plain;
  try {
    plain = Decrypt(HexStringToBytes(source["data"].get<std::string>()),
                    HexStringToBytes(source["nonce"].get<std::string>()),
                    HexStringToBytes(asset->FB_Install_Referrer_Decryption_Key));
  } catch (const std::invalid_argument& error) {
    Log::e(error.what());
    return;
  }
  // Decrypt answers empty both for a failed tag and for an empty plaintext, so both are reported
  // as DecryptError.
  if (plain.empty()) {
    AnalyticsGA::OnEvent("GooglePlayReferrer", "DecryptError", "1");
    return;
  }
  // The ordered form keeps the fields in document order, which is also the order in which the user
  // properties are set later.
  auto campaign = nlohmann::ordered_json::parse(plain, nullptr, false);
  if (!campaign.is_object()) return;
  for (const auto& [name, value] : campaign.items()) {
    if (name.empty() || value.is_null()) continue;
    // Values that are not strings become their JSON text, so the number 42 is passed on as "42".
    dicProperty.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
  }
  InstallReferrerSend::SetInstallReferrerInfo(dicProperty);
  std::map<std::string, std::string> published(dicProperty.begin(), dicProperty.end());
  L_SDK::EventCenter::SendEvent(EventCenterName::InstallReferrer, std::any(published));
  auto& preferences = platform::Platform::GetPreferences();
  preferences.SetText("InstallReferrer", referrer);
  preferences.Save();
}

void InstallReferrerSend::SetInstallReferrerInfo(const ReferrerFields& fields) {
  dic = fields;
  if (auto* scheduler = L_SDK::DelayCallAction::Instance())
    scheduler->DelayAction(3, &InstallReferrerSend::SendUserProperty);
}

void InstallReferrerSend::SendUserProperty() {
  auto* scheduler = L_SDK::DelayCallAction::Instance();
  if (scheduler) {
    // Waits for Firebase, then one property every half second.
    auto next = std::make_shared<size_t>(0);
    // Starting at zero lets the first property go out on the first step after Firebase is ready.
    // With steps of 0.2 the next waits 0.3, 0.1, then -0.1, so it goes on the third step.
    auto wait = std::make_shared<float>(0);
    // The routine works on its own copy, so a later change to dic cannot shift the index partway
    // through. The shared pointers carry the position and the wait from step to step.
    ReferrerFields pairs = dic;
    scheduler->AddCoroutine(kRoutine, [next, wait, pairs](float dt) {
      if (!Lumora::RemoteConfig::isFirebaseInitSuc) return false;
      *wait -= dt;
      if (*wait > 0) return false;
      if (*next >= pairs.size()) return true;  // done: the scheduler forgets it
      SetUserProperty(pairs[*next].first, pairs[*next].second);
      ++*next;
      *wait = 0.5f;
      return false;
    });
  }
  // The event carries all fields in one call and does not depend on the scheduler.
  OnEvent("install_referrer", dic);
}

void InstallReferrerSend::OnEvent(const std::string& actionId, const ReferrerFields& parameters) {
  if (!FirebaseAnalytics::installed) {
    Log::e("FirebaseAnalytics or Parameter type not found.");
    return;
  }
  ReferrerFields made;
  for (const auto& [key, value] : parameters)
    made.push_back(CreateParameterInstance("Parameter", key, value));
  FirebaseAnalytics::installed->LogEvent(actionId, made);
  Log::i("Successfully called LogEvent using reflection.");
}

std::pair<std::string, std::string> InstallReferrerSend::CreateParameterInstance(const std::string&,
                                                                                 const std::string& key,
                                                                                 const std::string& value) {
  return {key, value};
}

std::pair<std::string, std::string> InstallReferrerSend::UserProperty(const std::string& key,
                                                                      const std::string& value) {
  // The prefix counts towards the 24, so at most 21 characters of the key remain.
  return {Cut("at_" + key, 24), Cut(value, 36)};
}

void InstallReferrerSend::SetUserProperty(const std::string& key, const std::string& paramStr) {
  if (!FirebaseAnalytics::installed) return;
  auto [name, value] = UserProperty(key, paramStr);
  Log::i("===Firebase SetUserProperty key:" + name + " value:" + paramStr);
  FirebaseAnalytics::installed->SetUserProperty(name, value);
}

namespace {
// The initialiser runs during static initialisation, so the hook is in place without any explicit
// call; the constant exists only to trigger it.
[[maybe_unused]] const bool kReferrerHooked = [] {
  NativeHooks::installReferrerParse = &GooglePlayInstallReferrer::Parse;
  return true;
}();
}  // namespace

}  // namespace chalk
