// The settings assets: the built-in ones of this build, the channel lookup and the deployment settings laid
// over them.
#include <gtest/gtest.h>

#include "sdk/SdkFixture.h"
#include "sdk/settings/SettingsAssets.h"

namespace chalk {
namespace {

using SettingsAssets = test::SdkFixture;

TEST_F(SettingsAssets, TheGooglePlayAnalyticsAssetIsLoadedOnceAndPassesItsChecks) {
  // The path is built from the platform folder, the channel and the asset name, so each channel
  // can have its own copy.
  EXPECT_EQ(LSDKAssets::ChannelPath("AnalyzeAsset"), "LSDK/Android/GooglePlay/AnalyzeAsset");
  const AnalyzeAsset* first = AnalyzeAsset::GetConfig();
  ASSERT_TRUE(first);
  // The same pointer comes back, so callers share one loaded object.
  EXPECT_EQ(AnalyzeAsset::GetConfig(), first);
  EXPECT_EQ(first->TalkingDataChannel, "GooglePlay");
  // Keys that are all empty mean the service is unused, and the checks below let that pass. A
  // partly filled set is what fails, as the next test shows.
  EXPECT_TRUE(first->UmengAppKey.empty() && first->GDTActionAppID.empty() && first->BDActionAppID.empty());
  EXPECT_TRUE(AnalyzeAsset::CheckUmeng());
  EXPECT_TRUE(AnalyzeAsset::CheckGDTAction());
  EXPECT_TRUE(AnalyzeAsset::CheckBDAction());
  // No beacon asset in this build: none, and its check passes.
  EXPECT_EQ(BeaconAsset::GetConfig(), nullptr);
  EXPECT_TRUE(BeaconAsset::CheckBeacon());
}

TEST_F(SettingsAssets, DeploymentSettingsFillTheKeys) {
  // Installing again replaces the services with ones that carry these settings, so it has to come
  // before the assets are read.
  Install(R"({"sdkAssets": {
    "AnalyzeAsset": {"GDTActionSecretKey": "secret"},
    "TopOnAsset": {"android": {"appKey": "0123456789abcdef0123456789abcdef"}},
    "MailFeedBackAsset": {"smtpInfos": [{"From": "a@chalk.test", "SmtpClient": "mail.chalk.test",
                                         "AuthorizationCode": "abcdefghijklmnop"}],
                          "mails": ["b@chalk.test"], "isTest": true}}})");
  // Only the secret key set: the check alerts and fails.
  EXPECT_FALSE(AnalyzeAsset::CheckGDTAction());
  auto topOn = TopOnAsset::Load();
  ASSERT_TRUE(topOn);
  EXPECT_EQ(topOn->android.appKey, "0123456789abcdef0123456789abcdef");
  // Name is not in the settings text, so overlaying one key leaves the other members alone. In the
  // same way ios stays empty.
  EXPECT_EQ(topOn->android.Name, "android");
  EXPECT_TRUE(topOn->ios.appKey.empty());
  auto mail = MailFeedBackAsset::Load();
  ASSERT_TRUE(mail);
  ASSERT_EQ(mail->smtpInfos.size(), 1u);
  EXPECT_EQ(mail->smtpInfos[0].SmtpClient, "mail.chalk.test");
  // The port is missing from the list entry, so a new element starts from its defaults, here
  // "587".
  EXPECT_EQ(mail->smtpInfos[0].Port, "587");
  EXPECT_EQ(mail->mails, std::vector<std::string>{"b@chalk.test"});
  EXPECT_TRUE(mail->isTest);
}

TEST_F(SettingsAssets, RootAssetsAndTheOtherBuildsDefaults) {
  auto tanv = TanvADAsset::Load();  // no channel asset: the root one
  ASSERT_TRUE(tanv);
  EXPECT_TRUE(tanv->isCheckUmeng);
  EXPECT_EQ(tanv->PackageName, "com.chalkdays.game");
  ASSERT_TRUE(FBInstallReferrerAsset::Load());
  // A missing asset is an ordinary result, given as nullopt or a null pointer, and callers have to
  // test for it.
  EXPECT_EQ(PGSIDAsset::GetPGSID(), std::nullopt);
  EXPECT_EQ(MiniGameCfgAsset::GetCfg(), nullptr);
  // A default-built object shows the values in the type itself, with no asset loaded.
  EXPECT_EQ(HonorAsset{}.InterteristalCodeID_Test, "1698593972729413632");
  EXPECT_EQ(M233Asset{}.FullScreenVideoCodeID, "999000001");
  MaxSdkAsset max;
  // The two ids differ so that the answer shows which one was picked: the desktop build takes the
  // Android side.
  max.BannerCodeID_Android = "a";
  max.BannerCodeID_IOS = "i";
  EXPECT_EQ(max.Banner_UnitID(), "a");
}

}  // namespace
}  // namespace chalk
