#pragma once
// The SDK's static toolbox: store channel, app and device information (through the Android bridge), the
// persistent device id, native alerts, MD5, Base64, AES texts, random texts and shuffles, and the SDK clock's
// date and time functions.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(ChannelID, None = 0, Oppo = 1, Vivo = 2, HuaWei = 3, Xiaomi = 4, TX = 5, UC = 6, MZ = 7, M4399 = 8,
           Samsung = 9, Baidu = 10, Nubia = 11, Qihoo360 = 12, YYH = 13, TapTap = 14, HYKB = 15, YLH = 16,
           M233 = 17, IOS_EN = 30, IOS_CN = 31, GooglePlay = 40, HXR = 50, Bytedance_Ad = 51, Honor = 52,
           HuaWeiMini = 56, ByteMini = 60, WxMini = 61, QQMini = 62, VivoMini = 63, OppoMini = 64, Other = 90,
           WhiteFree = 100, YueYu = 300);

CHALK_ENUM(ChannelType, NULL_ = 0, TapTap = 1, HaoYouKuaiBao = 2, Xiaoyouxi233 = 3, WanDouJia = 4, iOS = 5,
           GooglePlay = 6, YouLiangHui = 7, Unknown = 999);

CHALK_ENUM(PlatformEnum, HXR = 0, IOS_cn = 1, IOS_GP = 2, Tanv_cn = 3, Other = 4);

// A broken-down date and time (UTC or local as the function says).
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  enum class Kind { Unset, Utc, Local } kind = Kind::Unset;
};

namespace L_SDK {

class Tools {
 public:
  // --- colours
  static Color GetColorFloat(float r, float g, float b, float a) { return {r, g, b, a}; }
  static Color GetColor255(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // An HTML colour text ("#rrggbb", "#rrggbbaa"); white when it does not parse.
  static Color GetColorHex(const std::string& text) {
    return Color::FromHex(!text.empty() && text[0] != '#' ? "#" + text : text).value_or(Color::White());
  }

  // --- channel
  // The channel once determined (0: not yet), and the copy that runs outside the app keep.
  static int channelID;
  static int editor_channelID;
  // The app's version name and code, read once from the plugin.
  static std::string AppVersion;
  static std::string AppVersionCode;
  static ChannelID Channel();
  static int GetChannelID();
  static std::string ChannelName();
  static std::string GetChannelStr() { return ChannelName(); }
  static void SetChannelID(int id);
  static bool IsMiniGame();
  static bool IsHardCore();
  static bool IsGooglePlayOrIOS();
  static bool IsShowLuckyBtn();
  static ChannelID ChannelFromPackage(const std::string& packageName);

  // --- app, device, OS
  static std::string GetAppVersion();
  static std::string GetAppVersionCode();
  static int64_t GetAppStartTime();
  static std::string GetIdfa();
  static std::string GetTkID();
  static std::string GetDeviceID();
  static std::string GetPlatformName();
  static void ShowNativeAlert(const std::string& sTitle, const std::string& sMsg, const std::string& sOneBtn,
                              const std::string& sTwoBtn, std::function<void()> btnOneCall,
                              std::function<void()> btnTwoCall);
  static void RequestPermissions(const std::string& permissions);
  static std::string GetPermisions();
  static bool IsNotificationOpen();
  static void OpenNotificationSetting();
  static void CopyToClipboard(const std::string& input);
  static void InitSelfCrash();
  static void TestCrash();
  static void ExitGame();
  static void ReStart();
  static int GetDiskFreeSpace();
  static bool isAppInstalled(const std::string& packageName);
  static int StartCount();
  static int GameTotalTime();
  static void OpenRater() {}
  static void P_UnZip() {}
  static void OppoLeisureSubject();
  static std::string IOSADFA;
  // A developer build: the build setting db is 500 (--dev).
  static bool IsDev();
  // The analytics device id (set by the analytics start-up); empty until then.
  static std::string (*analyticsDeviceId)();

  // --- text and random
  static std::string md5(const std::string& source);
  static std::string md5file(const std::string& file);  // throws std::runtime_error
  static std::string Base64Encode(const std::string& message);
  static std::string Base64Decode(const std::string& message);
  enum class CipherMode { ECB, CBC };
  static std::string AesEncrypt(const std::string& str, const std::string& key, CipherMode mode);
  static std::string AesDecrypt(const std::string& str, const std::string& key, CipherMode mode);
  static std::string RandomString(int size, bool lowerCase);
  static int Str2Int(const std::string& str);
  template <class T>
  static std::vector<T> RandomSort(const std::vector<T>& array);
  template <class T>
  static std::vector<T> RandomSortList(const std::vector<T>* list);
  static int RandomIndex(int count);  // uniform 0..count-1

  // --- clock (the SDK clock's base plus whole real seconds since start)
  static int64_t GetNowTimeStamp();
  static int64_t GetServerTime() { return GetNowTimeStamp(); }
  static bool IsGetServerTime();
  static int InstallDay();
  static bool IsChinese();  // any Chinese: Simplified or Traditional
  static bool IsSimplifiedChinese();
  static int64_t GetNow24TimeStamp(bool isUTC_Offset);
  static int64_t GetNow24OverTimeStamp();
  static int64_t GetTotalDay(bool isLocal);
  static int64_t GetDayFormTimeStamp(int64_t timestamp);
  static int64_t GetNextWeekMondayTime();
  static int64_t GetAfterTime(int hour);
  static int64_t GetTimeStamp(const DateTime& dt);
  static DateTime GetDateTime(int64_t timeStamp, bool toLocal);
  static std::string GetStringTime(int64_t offsetTime);
  static std::string GetStringTime(const std::string& format);
  static std::string FormatTime(int64_t time, bool isShow0);
  static std::string FormatTime1(int64_t value, bool isHMSFomart);
};

// The build's platform and vendor switches.
class Platform {
 public:
  static constexpr bool IsAndroid = true;
  static constexpr bool IsiOS = false, IsEditor = false, IsWebGL = false;
  static bool IsRuntimeAndroid();
  static bool IsGooglePlay();
  static bool IsDebug();
  static constexpr bool IsHXRQuick = false, IsBugly = false, IsTalkingData = false, IsUmeng = false,
                        IsBeacon = false, IsTanv = false;
  static bool IsTanv_overseas;
  static bool IsHxr;
  static PlatformEnum GetPlatformEnum();
  static void SetPlatformEnum(PlatformEnum value);
};

}  // namespace L_SDK

// Date-time conversions of the SDK.
class DateTimeExtension {
 public:
  static int64_t ToTimestamp(const DateTime& dt, bool millisecond);
  static std::optional<DateTime> ToDateTime(int64_t timestamp, bool localTime, bool millisecond);
  static std::optional<DateTime> ToDateTime(const std::string& timestamp, bool localTime, bool millisecond);
  static std::string To_yyyy_MM_dd_HH_mm_ss(const DateTime& dt);
  // UTC fields of Unix seconds, and back; days since 1970 of a civil date.
  static DateTime UtcOf(int64_t unixSeconds);
  static int64_t UnixOfUtc(const DateTime& dt);
  // Unix seconds of a wall-clock time in the device's zone.
  static int64_t UnixOfLocal(const DateTime& dt);
};

// The game's store kinds for logos and links.
class ChannelString {
 public:
  static int GetChannelID();
};

template <class T>
std::vector<T> L_SDK::Tools::RandomSort(const std::vector<T>& array) {
  std::vector<T> result;
  std::vector<bool> drawn(array.size(), false);
  result.reserve(array.size());
  while (result.size() < array.size()) {
    int index = RandomIndex(static_cast<int>(array.size()));
    if (drawn[index]) continue;
    drawn[index] = true;
    result.push_back(array[index]);
  }
  return result;
}

template <class T>
std::vector<T> L_SDK::Tools::RandomSortList(const std::vector<T>* list) {
  std::vector<T> result;
  if (!list) return result;
  for (const T& each : *list) {
    int at = RandomIndex(static_cast<int>(result.size()) + 1);
    result.insert(result.begin() + at, each);
  }
  return result;
}

}  // namespace chalk
