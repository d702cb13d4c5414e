/*
 * Turns a resource path into a filled settings record. The text comes from the bundle or else from
 * the built-in table, the deployment settings are laid over it as JSON, and LoadAsset reads the
 * result into the struct. The structs' static functions sit on top of that: some keep the loaded
 * record in this file's globals and hand out plain pointers to it, others load a new one at each
 * call and give it to the caller. The Check functions compare a kept record with what the build
 * supports and raise an alert on a mismatch.
 */
#include "sdk/settings/SettingsAssets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/JsonFields.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "sdk/LSDK.h"
#include "sdk/corelib/Log.h"
#include "sdk/tools/Tools.h"

namespace chalk {
namespace LSDKAssets {
namespace {

using Json = nlohmann::ordered_json;

// What this build carries. The analytics asset names the desktop's TalkingData stand-in and leaves the
// Umeng, GDT and BD fields empty: the build has those services off, and a value would make their checks
// alert.
const std::map<std::string, std::string>& BuiltIn() {
  // Allocated once and never freed, so references into the table stay good even while other
  // statics are destroyed at exit.
  static const auto* assets = new std::map<std::string, std::string>{
      {"LSDK/Android/GooglePlay/AnalyzeAsset",
       R"({"BuglyAppID":"","TalkingDataAppId":"CHALKDAYS-DESKTOP","TalkingDataChannel":"GooglePlay","UmengAppKey":"",)"
       R"("UmengChannel":"","GDTActionAppID":"","GDTActionSecretKey":"","GDTActionChannel":"",)"
       R"("BDActionAppID":"","BDActionAppName":""})"},
      {"FBInstallReferrerAsset", R"({"FB_Install_Referrer_Decryption_Key":""})"},
      {"MailFeedBackAsset", R"({"smtpInfos":[],"mails":[],"isTest":false,"testMail":""})"},
      {"TanvADAsset", R"({"GameName":"粉笔时光","PackageName":"com.chalkdays.game"})"},
      {"TopOnAsset", R"({"android":{"Name":"android"},"ios":{"Name":"ios"}})"},
  };
  return *assets;
}

// Lays the settings under `path` over `value`, following the asset's own shape; unknown members are added as
// texts.
void Overlay(const platform::Settings& settings, const std::string& path, Json& value) {
  // Indexing by key needs an object, so any other kind of value is replaced by an empty one.
  if (!value.is_object()) value = Json::object();
  for (const std::string& key : settings.Keys(path)) {
    const std::string at = path + "." + key;
    // An unknown key is created here as null; it then falls through to the list branch or the text
    // branch.
    Json& member = value[key];
    if (member.is_boolean()) {
      member = settings.GetBool(at, member.get<bool>());
    } else if (member.is_number_integer()) {
      member = settings.GetInt(at, member.get<int64_t>());
    } else if (member.is_object()) {
      Overlay(settings, at, member);
    } else if (member.is_array() || settings.Count(at) > 0) {
      // A list from the settings replaces the asset's list whole; elements are not merged. Three
      // built-in entries and one in the settings leave one.
      Json list = Json::array();
      const std::size_t count = settings.Count(at);
      for (std::size_t i = 0; i < count; ++i) {
        const std::string item = at + "." + std::to_string(i);
        // An item with keys of its own, such as "sdkAssets.MailFeedBackAsset.smtpInfos.0", becomes
        // a record; one without is taken as a text.
        if (settings.Keys(item).empty()) {
          list.push_back(settings.GetText(item));
        } else {
          // The record starts empty, with no shape to follow, so its plain fields come in as
          // texts. That suits SmtpInfo, whose port is a string too.
          Json record = Json::object();
          Overlay(settings, item, record);
          list.push_back(record);
        }
      }
      member = list;
    } else {
      // The asset's present text is the fallback; a new member falls back to an empty text.
      member = settings.GetText(at, member.is_string() ? member.get<std::string>() : std::string());
    }
  }
}

}  // namespace

// For example "LSDK/Android/GooglePlay/AnalyzeAsset", which must match the built-in table's key
// letter for letter.
std::string ChannelPath(const std::string& className) {
  const std::string channel = LSDK::ChannelName();
  if (channel.empty()) return {};
  return "LSDK/" + L_SDK::Tools::GetPlatformName() + "/" + channel + "/" + className;
}

std::optional<std::string> FindAssetText(const std::string& path, const std::string& className) {
  // An empty path is what ChannelPath gives without a channel, and it counts as a missing asset.
  if (path.empty()) return std::nullopt;
  std::optional<std::string> text;
  if (Bundle* resources = Assets::Instance().Find("resources"); resources && resources->Has(path + ".json"))
    text = resources->Read(path + ".json");
  if (!text) {
    auto found = BuiltIn().find(path);
    // Settings alone do not make an asset: without a bundle entry or a built-in one they are not
    // even looked at.
    if (found == BuiltIn().end()) return std::nullopt;
    text = found->second;
  }
  const std::string settingsPath = "sdkAssets." + className;
  const auto& settings = platform::Platform::GetSettings();
  // With nothing to lay over it, the text goes back exactly as found, without a parse.
  if (settings.Keys(settingsPath).empty()) return text;
  // The false turns exceptions off, so bad JSON comes back as a discarded value.
  Json asset = Json::parse(*text, nullptr, false);
  if (asset.is_discarded()) return text;  // reported by the reader
  Overlay(settings, settingsPath, asset);
  return asset.dump();
}

// On failure LoadAsset returns null, so to its callers an unreadable asset looks like a missing
// one; only the log tells them apart.
bool ReadAsset(const std::string& text, const FieldedRef& record, const std::string& path) {
  std::string error;
  if (ReadJsonFields(text, record, &error)) return true;
  Log::e("LSDKAssets", "the settings asset " + path + " cannot be read: " + error);
  return false;
}

// The constant false lets a check alert and fail in a single return statement.
bool Warn(const std::string& message) {
  L_SDK::Tools::ShowNativeAlert("警告", message, "确定", "", nullptr, nullptr);
  return false;
}

}  // namespace LSDKAssets

// --- analytics

namespace {
// A null record cannot tell "not looked up yet" from "looked up and missing", hence the separate
// flag. The beacon record has none, so its null means look again.
bool g_analyzeLooked = false;
std::unique_ptr<AnalyzeAsset> g_analyze;
std::unique_ptr<BeaconAsset> g_beacon;
std::unique_ptr<MiniGameCfgAsset> g_miniGame;
bool g_miniGameLooked = false;
}  // namespace

const AnalyzeAsset* AnalyzeAsset::GetConfig() {
  if (!g_analyzeLooked) {
    g_analyzeLooked = true;
    const std::string path = LSDKAssets::ChannelPath("AnalyzeAsset");
    g_analyze = LSDKAssets::LoadAsset<AnalyzeAsset>(path, "AnalyzeAsset");
    // The platform's fallback: on Android the same path once more.
    if (!g_analyze && !path.empty()) g_analyze = LSDKAssets::LoadAsset<AnalyzeAsset>(path, "AnalyzeAsset");
  }
  // The record stays owned here and is not replaced once found, so callers may keep the pointer
  // but must not delete it.
  return g_analyze.get();
}

bool AnalyzeAsset::CheckUmeng() {
  const AnalyzeAsset* asset = GetConfig();
  // kUmengOn is a compile-time false, so any key that is filled in raises the alert.
  if (asset && !asset->UmengAppKey.empty() && !kUmengOn)
    return LSDKAssets::Warn("你配置了友盟统计ID,但是你没有使用宏定义");
  return true;
}

bool AnalyzeAsset::CheckGDTAction() {
  const AnalyzeAsset* asset = GetConfig();
  // Either field alone is enough for the alert.
  if (asset && (!asset->GDTActionAppID.empty() || !asset->GDTActionSecretKey.empty()))
    return LSDKAssets::Warn("你配置 [广点通] 归因ID,但是你没有使用[宏定义]");
  return true;
}

bool AnalyzeAsset::CheckBDAction() {
  const AnalyzeAsset* asset = GetConfig();
  if (asset && (!asset->BDActionAppID.empty() || !asset->BDActionAppName.empty()))
    return LSDKAssets::Warn("你配置 [数说] 归因[ID],但是你没有使用[宏定义]");
  return true;
}

const BeaconAsset* BeaconAsset::GetConfig() {
  if (!g_beacon)
    g_beacon = LSDKAssets::LoadAsset<BeaconAsset>(LSDKAssets::ChannelPath("BeaconAsset"), "BeaconAsset");
  return g_beacon.get();
}

bool BeaconAsset::CheckBeacon() {
  const BeaconAsset* asset = GetConfig();
  if (asset && !asset->AppKey.empty()) return LSDKAssets::Warn("你配置了[腾讯灯塔]ID,但是你没有使用宏定义");
  return true;
}

// --- root and per-channel assets

std::unique_ptr<FBInstallReferrerAsset> FBInstallReferrerAsset::Load() {
  // Root assets use the class name as path as well; the second argument picks the settings laid
  // over them.
  return LSDKAssets::LoadAsset<FBInstallReferrerAsset>("FBInstallReferrerAsset", "FBInstallReferrerAsset");
}

std::unique_ptr<MailFeedBackAsset> MailFeedBackAsset::Load() {
  return LSDKAssets::LoadAsset<MailFeedBackAsset>("MailFeedBackAsset", "MailFeedBackAsset");
}

std::unique_ptr<TanvADAsset> TanvADAsset::Load() {
  // Both lookups use the same class name, so the same deployment settings apply whichever asset is
  // found. Without a channel the first one fails at once and the root asset is used.
  if (auto asset = LSDKAssets::LoadAsset<TanvADAsset>(LSDKAssets::ChannelPath("TanvADAsset"), "TanvADAsset"))
    return asset;
  return LSDKAssets::LoadAsset<TanvADAsset>("TanvADAsset", "TanvADAsset");
}

std::unique_ptr<TopOnAsset> TopOnAsset::Load() {
  return LSDKAssets::LoadAsset<TopOnAsset>("TopOnAsset", "TopOnAsset");
}

// --- other builds

namespace {
bool OnAndroid() { return L_SDK::Tools::GetPlatformName() == "Android"; }
}  // namespace

std::string MaxSdkAsset::Banner_UnitID() const {
  return OnAndroid() ? BannerCodeID_Android : BannerCodeID_IOS;
}
std::string MaxSdkAsset::Inter_UnitID() const {
  return OnAndroid() ? InterteristalCodeID_Android : InterteristalCodeID_IOS;
}
std::string MaxSdkAsset::Rewarded_UnitID() const {
  return OnAndroid() ? RewardVideoCodeID_Android : RewardVideoCodeID_IOS;
}

const MiniGameCfgAsset* MiniGameCfgAsset::Instance() {
  if (!g_miniGameLooked) {
    g_miniGameLooked = true;
    g_miniGame = LSDKAssets::LoadAsset<MiniGameCfgAsset>("MiniGameCfgAsset", "MiniGameCfgAsset");
  }
  return g_miniGame.get();
}

const MiniGameCfg* MiniGameCfgAsset::GetCfg() {
  const MiniGameCfgAsset* asset = Instance();
  if (!asset) return nullptr;
  // The result points into the kept asset, so it stays valid after the call and is not the
  // caller's to free.
  switch (asset->type) {
    case 0:
      return &asset->WxMiniCfg;
    case 1:
      return &asset->QQMiniCfg;
    case 2:
      return &asset->BytenMiniCfg;
    case 3:
      return &asset->VivoMiniCfg;
    case 4:
      return &asset->OppoMiniCfg;
    default:
      return nullptr;
  }
}

int MiniGameCfgAsset::GetType() {
  const MiniGameCfgAsset* asset = Instance();
  // A missing asset gives 0, which is also a valid type; GetCfg returning null is what tells the
  // two apart.
  return asset ? asset->type : 0;
}

std::optional<std::string> PGSIDAsset::GetPGSID() {
  // Loaded anew at each call, so the id is returned as a copy that outlives the asset.
  auto asset = LSDKAssets::LoadAsset<PGSIDAsset>("PGSIDAsset", "PGSIDAsset");
  if (!asset || asset->GooglePlayGameServerID.empty()) return std::nullopt;
  return asset->GooglePlayGameServerID;
}

}  // namespace chalk
