#include "sdk/tools/Tools.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/Device.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "sdk/LSDK.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/corelib/Crypto.h"
#include "sdk/corelib/FileUtil.h"
#include "sdk/corelib/Log.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/storage/UserData.h"

namespace chalk::L_SDK {

namespace {
std::string g_permisions;
bool g_permisionsRead = false;
PlatformEnum g_platformEnum = PlatformEnum::HXR;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

int Tools::channelID = 0;
int Tools::editor_channelID = 0;
std::string Tools::AppVersion;
std::string Tools::AppVersionCode;
std::string Tools::IOSADFA;
std::string (*Tools::analyticsDeviceId)() = nullptr;
bool Platform::IsTanv_overseas = false;
bool Platform::IsHxr = false;

// --- channel

ChannelID Tools::ChannelFromPackage(const std::string& packageName) {
  std::string name = packageName;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  struct Row {
    const char* part;
    ChannelID id;
  };
  static const Row kRows[] = {
      {".nearme.gamecenter", ChannelID::Oppo},
      {".vivo", ChannelID::Vivo},
      {".huawei", ChannelID::HuaWei},
      {".mi", ChannelID::Xiaomi},
      {".tx", ChannelID::TX},
      {".uc", ChannelID::UC},
      {".mz", ChannelID::MZ},
      {".m4399", ChannelID::M4399},
      {".m3839", ChannelID::HYKB},
      {".samsung", ChannelID::Samsung},
      {".baidu", ChannelID::Baidu},
      {".nubia", ChannelID::Nubia},
      {".qihoo", ChannelID::Qihoo360},
      {".yyh", ChannelID::YYH},
      {".ylh", ChannelID::YLH},
      {".meta", ChannelID::M233},
      {".honor", ChannelID::Honor},
  };
  for (const auto& row : kRows)
    if (Contains(name, row.part)) return row.id;
  if (name == "taptap" || Contains(name, ".aibei") || Contains(name, ".tt") || Contains(name, ".quick"))
    return ChannelID::TapTap;
  if (name == "&ios&") return ChannelID::IOS_CN;
  if (name == "googleplay" || Contains(name, ".ggplay") || Contains(name, ".gg10") ||
      Contains(name, ".gpglobal"))
    return ChannelID::GooglePlay;
  return ChannelID::Other;
}

ChannelID Tools::Channel() {
  if (channelID != 0) return static_cast<ChannelID>(channelID);
  const std::string name = BuildSetting::ChannelName();
  if (name.empty()) return ChannelID::Other;
  int parsed = 0;
  if (auto member = EnumParse<ChannelID>(name)) {
    parsed = static_cast<int>(*member);
  } else if (!name.empty() &&
             std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); })) {
    parsed = Str2Int(name);
  }
  if (parsed == 0 || parsed == static_cast<int>(ChannelID::Other))
    parsed = static_cast<int>(ChannelFromPackage(AndroidJavaClassMgr::Instance().GetPackageName()));
  channelID = parsed;
  return static_cast<ChannelID>(parsed);
}

int Tools::GetChannelID() { return static_cast<int>(Channel()); }
std::string Tools::ChannelName() { return EnumName(Channel()); }
void Tools::SetChannelID(int id) {
  channelID = id;
  editor_channelID = id;
  Log::i("-------Set渠道ID:" + std::to_string(id));
}
bool Tools::IsMiniGame() {
  static const char* kNames[] = {"ByteMini", "WxMini", "VivoMini", "QQMini", "OppoMini", "HuaWeiMini"};
  const std::string name = ChannelName();
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}
bool Tools::IsHardCore() {
  static const char* kNames[] = {"Honor",    "Oppo",   "Vivo",     "HuaWei", "Xiaomi",
                                 "ByteMini", "WxMini", "VivoMini", "QQMini", "HuaWeiMini"};
  const std::string name = ChannelName();
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return name == n; });
}
bool Tools::IsGooglePlayOrIOS() {
  const ChannelID c = Channel();
  return c == ChannelID::IOS_EN || c == ChannelID::GooglePlay || c == ChannelID::IOS_CN;
}
bool Tools::IsShowLuckyBtn() {
  const ChannelID c = Channel();
  return c != ChannelID::HuaWei && c != ChannelID::Xiaomi;
}
bool Tools::IsDev() { return BuildSetting::IsDB(); }

// --- app, device, OS

std::string Tools::GetAppVersion() {
  if (AppVersion.empty()) AppVersion = AndroidJavaClassMgr::Instance().GetAppVer();
  return AppVersion;
}
std::string Tools::GetAppVersionCode() {
  if (AppVersionCode.empty()) AppVersionCode = AndroidJavaClassMgr::Instance().GetAppVersionCode();
  return AppVersionCode;
}
int64_t Tools::GetAppStartTime() { return AndroidJavaClassMgr::Instance().GetStartTime(); }
std::string Tools::GetIdfa() { return AndroidJavaClassMgr::Instance().GetUUID(); }
std::string Tools::GetTkID() { return md5(analyticsDeviceId ? analyticsDeviceId() : std::string()); }

std::string Tools::GetDeviceID() {
  auto& prefs = chalk::platform::Platform::GetPreferences();
  std::string preference = prefs.GetText("lumora_device");
  const std::string persistentFile = LumoraCore::FileUtil::PersistentPath() + "/device";
  const std::string internalFolder = AndroidJavaClassMgr::Instance().GetInternalPath();
  const std::string internalFile = internalFolder.empty() ? std::string() : internalFolder + "/device";
  const std::string persistent = LumoraCore::FileUtil::ReadFileByPath(persistentFile);
  const std::string internal = internalFile.empty() ? "" : LumoraCore::FileUtil::ReadFileByPath(internalFile);
  const std::string fileValue = !persistent.empty() ? persistent : internal;
  auto writeFiles = [&](const std::string& id) {
    LumoraCore::FileUtil::WriteFileByPath(persistentFile, id);
    if (!internalFile.empty()) LumoraCore::FileUtil::WriteFileByPath(internalFile, id);
  };
  if (preference.empty() || (!fileValue.empty() && fileValue != preference)) {
    std::string id = md5(RandomString(24, true));
    LumoraCore::FileUtil::WriteFileByPath(persistentFile, id);
    prefs.SetText("lumora_device", id);
    if (!internalFile.empty()) LumoraCore::FileUtil::WriteFileByPath(internalFile, id);
    return id;
  }
  if (fileValue.empty()) writeFiles(preference);
  return preference;
}

std::string Tools::GetPlatformName() {
  std::string name = chalk::platform::Platform::GetDevice().PlatformName();
  static const char* kKnown[] = {"Android", "IOS", "Windows", "OSX", "WebGL"};
  for (const char* known : kKnown)
    if (name == known) return name;
  Log::e(name + " 不在打包范围内");
  return {};
}

void Tools::ShowNativeAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOneBtn,
                            const std::string& sTwoBtn, std::function<void()> btnOneCall,
                            std::function<void()> btnTwoCall) {
  if (LSDK* facade = LSDK::Instance()) {
    facade->OnAlertCallBack = [one = std::move(btnOneCall),
                               two = std::move(btnTwoCall)](const std::string& answer) {
      if (answer == "1" && one) one();
      if (answer == "2" && two) two();
    };
  }
  AndroidJavaClassMgr::Instance().ShowAlert(sTitle, sMsg, sOneBtn, sTwoBtn);
}

void Tools::RequestPermissions(const std::string& permissions) {
  if (permissions.empty()) return;
  AndroidJavaClassMgr::Instance().RequestPermissions(permissions);
}
std::string Tools::GetPermisions() {
  if (!g_permisionsRead) {
    g_permisions = AndroidJavaClassMgr::Instance().GetPermisions();
    g_permisionsRead = true;
    Log::i("GetPermisions", g_permisions);
  }
  return g_permisions;
}
bool Tools::IsNotificationOpen() {
  return AndroidJavaClassMgr::Instance().IsMessageNotificationServiceOpen();
}
void Tools::OpenNotificationSetting() { AndroidJavaClassMgr::Instance().OpenNotification(); }
void Tools::CopyToClipboard(const std::string& input) {
  AndroidJavaClassMgr::Instance().CopyTextToClipboard(input);
}
void Tools::InitSelfCrash() { AndroidJavaClassMgr::Instance().InitSelfCrash(); }
void Tools::TestCrash() { AndroidJavaClassMgr::Instance().TestCrash(); }
void Tools::ExitGame() { AndroidJavaClassMgr::Instance().ExitGame(); }
void Tools::ReStart() { AndroidJavaClassMgr::Instance().ReStart(); }
int Tools::GetDiskFreeSpace() {
  std::string text = AndroidJavaClassMgr::Instance().GetFreeSpace();
  auto point = text.find('.');
  if (point != std::string::npos && text.find('.', point + 1) == std::string::npos)
    text = text.substr(0, point);
  return Str2Int(text);
}
bool Tools::isAppInstalled(const std::string& packageName) {
  const bool installed = AndroidJavaClassMgr::Instance().isAppInstalled(packageName);
  Log::i((installed ? "安装了" : "未安装") + packageName);
  return installed;
}
int Tools::StartCount() { return UserData::GetData().startCount; }
int Tools::GameTotalTime() { return UserData::GetData().gameTotalTime; }
void Tools::OppoLeisureSubject() {}  // no such class in this build

// --- text and random

std::string Tools::md5(const std::string& source) {
  if (source.empty()) {
    Log::w("需要 MD5 的字符串为空");
    return source;
  }
  return crypto::Md5Hex(source);
}

std::string Tools::md5file(const std::string& file) {
  std::string error;
  auto hex = crypto::Md5FileHex(file, &error);
  if (!hex) throw std::runtime_error("md5file() fail, error:" + error);
  return *hex;
}

std::string Tools::Base64Encode(const std::string& message) { return crypto::Base64Encode(message); }
std::string Tools::Base64Decode(const std::string& message) {
  return crypto::Base64Decode(message).value_or("");
}

std::string Tools::AesEncrypt(const std::string& str, const std::string& key, CipherMode mode) {
  if (str.empty() || key.empty()) return {};
  auto cipher =
      crypto::AesEncrypt(str, key, mode == CipherMode::ECB ? crypto::AesMode::ECB : crypto::AesMode::CBC);
  return cipher ? crypto::Base64Encode(*cipher) : std::string();
}

std::string Tools::AesDecrypt(const std::string& str, const std::string& key, CipherMode mode) {
  if (str.empty()) return {};
  auto bytes = crypto::Base64Decode(str);
  if (!bytes) return {};
  auto plain =
      crypto::AesDecrypt(*bytes, key, mode == CipherMode::ECB ? crypto::AesMode::ECB : crypto::AesMode::CBC);
  return plain.value_or("");
}

int Tools::RandomIndex(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(chalk::platform::Platform::GetRandom().Next32() % static_cast<uint32_t>(count));
}

std::string Tools::RandomString(int size, bool lowerCase) {
  std::string text;
  for (int i = 0; i < size; ++i) text += static_cast<char>((lowerCase ? 'a' : 'A') + RandomIndex(26));
  return text;
}

int Tools::Str2Int(const std::string& str) {
  if (str.empty()) return 0;
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(str.c_str(), &end, 10);
  if (end != str.c_str() + str.size() || errno != 0 || value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int>(value);
}

// --- platform switches

bool Platform::IsRuntimeAndroid() {
  return chalk::platform::Platform::GetDevice().PlatformName() == "Android";
}
bool Platform::IsGooglePlay() { return Tools::Channel() == ChannelID::GooglePlay; }
bool Platform::IsDebug() { return false; }
PlatformEnum Platform::GetPlatformEnum() { return g_platformEnum; }
void Platform::SetPlatformEnum(PlatformEnum value) {
  g_platformEnum = value;
  Log::i(fmt::format(fmt::runtime("===设置PlatformEnum:{0}"), EnumName(value)));
}

}  // namespace chalk::L_SDK

namespace chalk {

int ChannelString::GetChannelID() {
  switch (L_SDK::Tools::Channel()) {
    case ChannelID::HYKB:
      return 2;
    case ChannelID::TapTap:
      return 1;
    case ChannelID::M233:
      return 3;
    case ChannelID::GooglePlay:
      return 6;
    case ChannelID::IOS_CN:
      return 5;
    case ChannelID::YLH:
      return 7;
    default:
      return 999;
  }
}

}  // namespace chalk
