#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/LSDK.h"
#include "sdk/SdkFixture.h"
#include "sdk/bridge/AndroidJavaClassMgr.h"
#include "sdk/bridge/AppUtils.h"
#include "sdk/settings/BuildSetting.h"
#include "sdk/tools/Tools.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

// A plugin object that counts its calls and answers what the test sets.
class CountingAppUtils final : public AppUtils {
 public:
  std::map<std::string, int>& calls;
  std::string internalPath;
  std::vector<std::string> opened;
  explicit CountingAppUtils(std::map<std::string, int>& counts) : calls(counts) {}

  std::string packageName(AndroidContext& activity) override { return activity.getPackageName(); }
  std::string appVer(AndroidContext&) override { return "1.0"; }
  std::string versionCode(AndroidContext&) override { return "7"; }
  void showProgressDialog(const std::string&, const std::string&) override {}
  void hideProgressDialog() override {}
  void ShowAlert(AndroidContext&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  void ShowPrivacyDialog(const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
  void ShowWeb(const std::string& address) override { opened.push_back(address); }
  bool IsNotificationOpen(AndroidContext&) override { return false; }
  void OpenNotificationSetting(AndroidContext&) override {}
  void requestPermissions(const std::string&) override {}
  std::string GetUUID() override { return ""; }
  std::string GetInternalPath(AndroidContext&) override {
    ++calls["GetInternalPath"];
    return internalPath;
  }
  void CopyTextToClipboard(AndroidContext&, const std::string&) override {}
  void InitSelfCrash() override {}
  void TestCrash() override {}
  std::string getPermisions() override { return ""; }
  void exitGame() override {}
  void reStart() override {}
  std::string getInternalFreeSpace() override { return "5"; }
  std::string getIMEI() override { return ""; }
  std::string getAndroidID() override { throw std::runtime_error("no id"); }
  bool isAppInstalled(const std::string&) override {
    ++calls["isAppInstalled"];
    return true;
  }
  int64_t getStartTime() override { return 0; }
};

class RecordingLog final : public AndroidLog {
 public:
  std::vector<std::string> lines;
  void ShowLog(const std::string& str) override { lines.push_back(str); }
};

class Bridge : public test::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    LumoraCore::SingletonProperty<AndroidJavaClassMgr>::Dispose();  // a manager of this test's own
  }
  CountingAppUtils& Fake() {
    auto fake = std::make_unique<CountingAppUtils>(calls);
    CountingAppUtils& ref = *fake;
    AndroidJavaClassMgr::Instance().appUtils = std::move(fake);
    return ref;
  }
  std::map<std::string, int> calls;
};

TEST_F(Bridge, CallsReachThePluginObjectWithTheActivityAndKeepTheirCaches) {
  CountingAppUtils& plugin = Fake();
  AndroidJavaClassMgr& bridge = AndroidJavaClassMgr::Instance();
  ASSERT_NE(bridge.currentActivity, nullptr);  // the desktop answers as an Android device
  EXPECT_EQ(bridge.GetPackageName(), "com.chalkdays.game");
  EXPECT_EQ(bridge.GetPackageName2(), "com.chalkdays.game");
  ASSERT_NE(bridge.GetCurApplication(), nullptr);
  EXPECT_EQ(bridge.GetCurApplication()->getPackageName(), "com.chalkdays.game");

  // An empty internal path is asked again; a real one is kept.
  EXPECT_EQ(bridge.GetInternalPath(), "");
  EXPECT_EQ(bridge.GetInternalPath(), "");
  plugin.internalPath = "/data/x";
  EXPECT_EQ(bridge.GetInternalPath(), "/data/x");
  plugin.internalPath = "/data/y";
  EXPECT_EQ(bridge.GetInternalPath(), "/data/x");
  EXPECT_EQ(calls["GetInternalPath"], 3);

  // No package name asks nothing; a plugin error of the device id is the empty text.
  EXPECT_FALSE(bridge.isAppInstalled(""));
  EXPECT_EQ(calls["isAppInstalled"], 0);
  EXPECT_EQ(bridge.GetAndroidID(), "");

  // The facade's web view goes to the plugin's "ShowWeb".
  LSDK::Instance()->ShowWeb("https://chalkdays.example/privacy");
  EXPECT_EQ(plugin.opened, std::vector<std::string>{"https://chalkdays.example/privacy"});
}

TEST_F(Bridge, ThePluginsLogLinesGoThroughTheRegisteredProxy) {
  auto log = std::make_shared<RecordingLog>();
  AppTools::regLog(log);
  // The desktop plugin's own lines (its progress dialog is a line of its log).
  AndroidJavaClassMgr::Instance().ShowLoading("t", "m");
  AndroidJavaClassMgr::Instance().HideLoading();
  EXPECT_EQ(log->lines, (std::vector<std::string>{"progress dialog: t m", "progress dialog hidden"}));
  // The receiver registers the SDK's proxy in its place.
  NativeCallBack::CreateReceiver();
  AndroidJavaClassMgr::Instance().HideLoading();
  EXPECT_EQ(log->lines.size(), 2u);
}

TEST_F(Bridge, ATestCrashCrashesADeveloperBuildOnly) {
  BuildSetting::SetResourceText(R"({"db": 0})");
  AndroidJavaClassMgr::Instance().TestCrash();  // a player's build goes on
  BuildSetting::SetResourceText(R"({"db": 500})");
  // Forked at the crash, the child shares this test's data folder, which the test removes; a child started
  // afresh would make a folder of its own and die before removing it.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_DEATH(L_SDK::Tools::TestCrash(), "");
}

}  // namespace
}  // namespace chalk
