#pragma once
// The SDK's per-vendor settings assets: data records whose values are set when the app is built and looked up
// by resource path at run time. Most lie under "LSDK/<platform>/<channel>/<class>", a few at the root under
// their class name. An asset is the resource entry "<path>.json" of the bundle "resources" when the app
// carries one, else the built-in asset of that path. Keys and passwords have no built-in values: they are
// deployment settings, "sdkAssets.<class>.<field>" in the settings file (nested records by their field
// names), laid over whichever asset was found.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace chalk::LSDKAssets {

// The asset's JSON at `path`, with the deployment settings of `className` laid over it; none when missing.
std::optional<std::string> FindAssetText(const std::string& path, const std::string& className);
// "LSDK/<platform>/<channel>/<className>"; empty when the channel name is empty.
std::string ChannelPath(const std::string& className);

// Reads an asset's JSON into its record; false, logged, when it does not fit.
bool ReadAsset(const std::string& text, const FieldedRef& record, const std::string& path);

template <class T>
std::unique_ptr<T> LoadAsset(const std::string& path, const std::string& className) {
  auto text = FindAssetText(path, className);
  if (!text) return nullptr;
  auto asset = std::make_unique<T>();
  if (!ReadAsset(*text, FieldedRef(*asset), path)) return nullptr;
  return asset;
}
// A native alert "警告" with the button "确定"; false, for the consistency checks.
bool Warn(const std::string& message);

}  // namespace chalk::LSDKAssets

namespace chalk {

// --- read in this build

struct AnalyzeAsset {
  std::string BuglyAppID, TalkingDataAppId, TalkingDataChannel, UmengAppKey, UmengChannel, GDTActionAppID,
      GDTActionSecretKey, GDTActionChannel, BDActionAppID, BDActionAppName;
  FIELDS(BuglyAppID, TalkingDataAppId, TalkingDataChannel, UmengAppKey, UmengChannel, GDTActionAppID,
         GDTActionSecretKey, GDTActionChannel, BDActionAppID, BDActionAppName)

  // The current channel's settings, looked up once and kept, also when none was found.
  static const AnalyzeAsset* GetConfig();
  // Each true when consistent; otherwise an alert and false. A missing asset passes.
  static bool CheckUmeng();
  static bool CheckGDTAction();
  static bool CheckBDAction();
  // This build has the analytics services' switches off.
  static constexpr bool kUmengOn = false;
};

struct BeaconAsset {
  std::string AppKey, ChannelID, Version;
  FIELDS(AppKey, ChannelID, Version)
  // Kept once found; a missing asset is looked up again at the next call.
  static const BeaconAsset* GetConfig();
  static bool CheckBeacon();
};

struct FBInstallReferrerAsset {
  std::string FB_Install_Referrer_Decryption_Key;  // hexadecimal
  FIELDS(FB_Install_Referrer_Decryption_Key)
  static std::unique_ptr<FBInstallReferrerAsset> Load();
};

struct SmtpInfo {
  std::string From, AuthorizationCode, SmtpClient, Port = "587";
  FIELDS(From, AuthorizationCode, SmtpClient, Port)
};

struct MailFeedBackAsset {
  std::vector<SmtpInfo> smtpInfos;
  std::vector<std::string> mails;
  bool isTest = false;
  std::string testMail;  // the only recipient in test mode
  FIELDS(smtpInfos, mails, isTest, testMail)
  static std::unique_ptr<MailFeedBackAsset> Load();
};

struct TanvADAsset {
  std::string UserId, AdAppId, AppKey;
  bool HaveInterteristalAd = false, HaveRecommendAd = false;
  std::string AdmobID;
  bool isCheckUmeng = true;
  std::string payTitle, GameName, PackageName;
  FIELDS(UserId, AdAppId, AppKey, HaveInterteristalAd, HaveRecommendAd, AdmobID, isCheckUmeng, payTitle,
         GameName, PackageName)
  // The channel's asset, else the root one.
  static std::unique_ptr<TanvADAsset> Load();
};

struct TopOnCfg {
  std::string appId, appKey, InterteristalCodeID, RewardVideoCodeID, BannerCodeID, AdmobID, Name;
  FIELDS(appId, appKey, InterteristalCodeID, RewardVideoCodeID, BannerCodeID, AdmobID, Name)
};

struct TopOnAsset {
  TopOnCfg android, ios;
  FIELDS(android, ios)
  static std::unique_ptr<TopOnAsset> Load();
};

// --- declared for other builds; nothing here loads them

struct AdmobAsset {
  std::string AdMobAppId, BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID;
  FIELDS(AdMobAppId, BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID)
};

struct FBAdAsset {
  std::string BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID;
  std::vector<std::string> TestDeviceID;
  std::string GameName, PackageName;
  FIELDS(BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID, TestDeviceID, GameName,
         PackageName)
};

struct GDTAdAsset {
  std::string AdAppId, SplashCodeID, BannerCodeID, CubeCodeID, NativeExpressID, InterteristalCodeID,
      RewardVideoCodeID, GameName, PackageName;
  FIELDS(AdAppId, SplashCodeID, BannerCodeID, CubeCodeID, NativeExpressID, InterteristalCodeID,
         RewardVideoCodeID, GameName, PackageName)
};

struct HonorAsset {
  std::string AppId, AdAppId, AdAppKey, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID;
  int32_t IntervalTime = 0;
  bool isTest = false;
  std::string InterteristalCodeID_Test = "1698593972729413632",
              RewardVideoCodeID_Test = "1698591677447143424";
  FIELDS(AppId, AdAppId, AdAppKey, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID,
         IntervalTime, isTest, InterteristalCodeID_Test, RewardVideoCodeID_Test)
};

struct HuaWeiAsset {
  std::string AdAppId, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID;
  bool isTest = false;
  int32_t IntervalTime = 0;
  std::string InterteristalCodeID_Test = "testb4znbuh3n2", RewardVideoCodeID_Test = "testx9dtjwj8hp";
  FIELDS(AdAppId, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID, isTest, IntervalTime,
         InterteristalCodeID_Test, RewardVideoCodeID_Test)
};

struct M233Asset {
  std::string AdAppId, InterteristalCodeID = "999000003", RewardVideoCodeID = "999000000",
                       FullScreenVideoCodeID = "999000001";
  FIELDS(AdAppId, InterteristalCodeID, RewardVideoCodeID, FullScreenVideoCodeID)
};

struct M4399Asset {
  std::string AdAppId, BannerCodeID, CubeCodeID, InterteristalCodeID, InterteristalCodeID2, RewardVideoCodeID,
      SplashCodeID, FullScreenVideoCodeID;
  FIELDS(AdAppId, BannerCodeID, CubeCodeID, InterteristalCodeID, InterteristalCodeID2, RewardVideoCodeID,
         SplashCodeID, FullScreenVideoCodeID)
};

struct MaxSdkAsset {
  std::string sdkKey, adMobAndroidAppId, BannerCodeID_Android, InterteristalCodeID_Android,
      RewardVideoCodeID_Android, adMobIosAppId, BannerCodeID_IOS, InterteristalCodeID_IOS,
      RewardVideoCodeID_IOS;
  FIELDS(sdkKey, adMobAndroidAppId, BannerCodeID_Android, InterteristalCodeID_Android,
         RewardVideoCodeID_Android, adMobIosAppId, BannerCodeID_IOS, InterteristalCodeID_IOS,
         RewardVideoCodeID_IOS)
  // The Android field on Android, the iOS one elsewhere.
  std::string Banner_UnitID() const;
  std::string Inter_UnitID() const;
  std::string Rewarded_UnitID() const;
  void OnValidate() {}  // an editor-time check; nothing in the app
};

struct MiniGameCfg {
  std::string AppID, RewardID, InterID, BannerID, adsRequestUrl, openIdPostUrl, ReviewUrl;
  FIELDS(AppID, RewardID, InterID, BannerID, adsRequestUrl, openIdPostUrl, ReviewUrl)
};

struct MiniGameCfgAsset {
  MiniGameCfg WxMiniCfg, QQMiniCfg, BytenMiniCfg, VivoMiniCfg, OppoMiniCfg;
  int32_t type = 0;
  FIELDS(WxMiniCfg, QQMiniCfg, BytenMiniCfg, VivoMiniCfg, OppoMiniCfg, type)
  static inline const std::string remoteURL;
  static constexpr int requestType = 0;
  // The root asset, loaded once and kept; none when missing.
  static const MiniGameCfgAsset* Instance();
  // The configuration `type` selects (0 WeChat .. 4 Oppo); none for other values.
  static const MiniGameCfg* GetCfg();
  static int GetType();
};

struct MTGAdAsset {
  std::string AdAppId, AppKey, BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID,
      FullScreenVideoCodeID, SplashCodeID, GameName, PackageName;
  FIELDS(AdAppId, AppKey, BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID,
         FullScreenVideoCodeID, SplashCodeID, GameName, PackageName)
};

struct OppoAsset {
  std::string AppKey, AppSecret, AdAppId, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID;
  FIELDS(AppKey, AppSecret, AdAppId, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID)
};

struct PGSIDAsset {
  std::string GooglePlayGameServerID;
  FIELDS(GooglePlayGameServerID)
  // The root asset's field; none when the asset is missing or the field empty.
  static std::optional<std::string> GetPGSID();
};

// The publisher's own pages and those of four products of a partner studio.
struct PrivacyUrlAsset {
  std::string lumora_cn_privacy = "https://www.chalkdays.example/cn/privacy.html";
  std::string lumora_cn_terms = "https://www.chalkdays.example/cn/terms.html";
  std::string lumora_en_privacy = "https://www.chalkdays.example/en/privacy.html";
  std::string lumora_en_terms = "https://www.chalkdays.example/en/terms.html";
  std::string partner1_privacy = "https://partner.chalkdays.example/1/privacy.html";
  std::string partner1_terms = "https://partner.chalkdays.example/1/terms.html";
  std::string partner2_privacy = "https://partner.chalkdays.example/2/privacy.html";
  std::string partner2_terms = "https://partner.chalkdays.example/2/terms.html";
  std::string partner3_privacy = "https://partner.chalkdays.example/3/privacy.html";
  std::string partner3_terms = "https://partner.chalkdays.example/3/terms.html";
  std::string partner4_privacy = "https://partner.chalkdays.example/4/privacy.html";
  std::string partner4_terms = "https://partner.chalkdays.example/4/terms.html";
  FIELDS(lumora_cn_privacy, lumora_cn_terms, lumora_en_privacy, lumora_en_terms, partner1_privacy,
         partner1_terms, partner2_privacy, partner2_terms, partner3_privacy, partner3_terms, partner4_privacy,
         partner4_terms)
};

struct ToBidCfg {
  std::string appId, InterteristalCodeID, RewardVideoCodeID, BannerCodeID, AdmobID, Name;
  FIELDS(appId, InterteristalCodeID, RewardVideoCodeID, BannerCodeID, AdmobID, Name)
};

struct ToBidAsset {
  ToBidCfg android, ios;
  FIELDS(android, ios)
};

struct TTAdAsset {
  std::string AdAppId, AppName, BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID,
      FullScreenVideoCodeID, SplashCodeID, FeedCodeID, GameName, PackageName;
  FIELDS(AdAppId, AppName, BannerCodeID, CubeCodeID, InterteristalCodeID, RewardVideoCodeID,
         FullScreenVideoCodeID, SplashCodeID, FeedCodeID, GameName, PackageName)
};

struct EngineAdsAsset {
  std::string AdId;
  FIELDS(AdId)
};

struct VivoAsset {
  std::string UnionAppId, AdAppId, BannerCodeID, InterteristalCodeID, InterteristalCodeID2, RewardVideoCodeID,
      SplashCodeID;
  FIELDS(UnionAppId, AdAppId, BannerCodeID, InterteristalCodeID, InterteristalCodeID2, RewardVideoCodeID,
         SplashCodeID)
};

struct VungleAdAsset {
  std::string AdId, DefaultID, RewardedID;
  FIELDS(AdId, DefaultID, RewardedID)
};

struct XiaoMiAsset {
  std::string AppId, AppKey, AppName, AdAppId, BannerCodeID, InterteristalCodeID, RewardVideoCodeID,
      SplashCodeID;
  FIELDS(AppId, AppKey, AppName, AdAppId, BannerCodeID, InterteristalCodeID, RewardVideoCodeID, SplashCodeID)
};

}  // namespace chalk
