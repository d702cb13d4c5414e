// The whole game on a channel with the real-name check, against the publisher's endpoints on loopback: the
// start screen's flow opens the identity form, the player types a name in Chinese and an invented number,
// and the form closes verified. The developer screens of the account and the cloud backup open on top.
#include <fstream>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "PublisherServer.h"
#include "account/AccountScreens.h"
#include "account/AuthData.h"
#include "account/Authentication_Flow.h"
#include "account/IdentityPops.h"
#include "cloudbackup/CosTest.h"
#include "engine/core/Node.h"
#include "sdk/tools/Tools.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

class ComplianceScenario : public test::GameTest {
 protected:
  void SetUp() override {
    server = std::make_unique<publisher::PublisherServer>();
    ASSERT_TRUE(server->Start());
    settings_file_ =
        std::filesystem::temp_directory_path() / ("chalk-publisher-" + std::to_string(::getpid()) + ".json");
    std::ofstream(settings_file_) << server->SettingsJson();
    dev_ = true;
    L_SDK::Tools::SetChannelID(static_cast<int>(ChannelID::HXR));
    test::GameTest::SetUp();
  }
  void TearDown() override {
    test::GameTest::TearDown();
    server->Stop();
    std::filesystem::remove(settings_file_);
  }
  // Workers (the zip, the network) run on real time while frames run as fast as they can: wait on the wall
  // clock, a frame at a time.
  bool WaitFor(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      driver->Wait(0.1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  std::unique_ptr<publisher::PublisherServer> server;
};

TEST_F(ComplianceScenario, TheStartScreenAsksForTheIdentityAndAVerifiedAdultPlays) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  ASSERT_TRUE(WaitFor([] { return Pop_Authentication::instance.Get() != nullptr; }));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(server->Requests("/api/get_authentication_setting.php"), 1);
  ASSERT_TRUE(Ok(driver->Tap("Frame/Name")));
  ASSERT_TRUE(Ok(driver->Type("林晓明")));
  ASSERT_TRUE(Ok(driver->Tap("Frame/Number")));
  ASSERT_TRUE(Ok(driver->Type("44030419990808123X")));
  ASSERT_TRUE(Ok(driver->Tap("Frame/NumberLabel")));  // ends the edit
  Shot("identity-form");
  ASSERT_TRUE(Ok(driver->Tap("Frame/Submit")));
  ASSERT_TRUE(WaitFor([] { return Pop_Authentication::instance.Get() == nullptr; }));
  EXPECT_TRUE(Authentication_Flow::isAuth());
  EXPECT_EQ(AuthData::GetName(), "林晓明");
  EXPECT_EQ(server->RealNameRefusals(), 0);
}

TEST_F(ComplianceScenario, TheDeveloperScreensOpenInTheHost) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  ASSERT_TRUE(WaitFor([] { return Pop_Authentication::instance.Get() != nullptr; }));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  struct Screen {
    const char* node;
    std::function<void()> open;
  } screens[] = {
      {"Pop_PermissionsRequest", [] { AccountScreens::OpenConsent(); }},
      {"Pop_AgeTip", [] { AccountScreens::OpenAgeTip(); }},
      {"Pop_CosTest", [] { CloudBackupScreens::OpenCloudBackupTest(); }},
      {"Pop_ArchivName", [] { CloudBackupScreens::OpenArchiveSave(); }},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.node);
    screen.open();
    ASSERT_TRUE(Ok(driver->Wait(0.6)));
    Node* node = Authentication_Flow::GetChildByName(screen.node);
    ASSERT_TRUE(node);
    Shot(screen.node);
    Authentication_Flow::RemoveChild(node);
    ASSERT_TRUE(Ok(driver->Wait(0.1)));
  }
  CosTest* test = CloudBackupScreens::OpenCloudBackupTest();
  ASSERT_TRUE(test);
  ASSERT_TRUE(Ok(driver->Wait(0.5)));
  test::ExpectLog("开始异步");
  ASSERT_TRUE(Ok(driver->Tap("Pop_CosTest/Frame/Btn_Pack")));
  ASSERT_TRUE(WaitFor([&] { return test->Result() == "打包成功"; }));
  ASSERT_TRUE(Ok(driver->Tap("Pop_CosTest/Frame/Btn_PutData")));
  ASSERT_TRUE(WaitFor([&] { return test->Result() == "存档上传成功"; })) << test->Result();
  ASSERT_TRUE(Ok(driver->Tap("Pop_CosTest/Frame/Btn_HeadData")));
  ASSERT_TRUE(WaitFor([&] { return test->Result() == "有云存档"; })) << test->Result();
  Shot("cos-test");
}

}  // namespace
}  // namespace chalk
