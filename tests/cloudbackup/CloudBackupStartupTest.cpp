// The whole game against the publisher's endpoints on loopback: its start only initialises the cloud backup
// (no check, no key request, no access-control request); the developer menu's check then sets the bucket
// private once and analytics hears the answer.
#include <fstream>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "PublisherServer.h"
#include "analytics/AnalyticsGA.h"
#include "cloudbackup/CosMgr.h"
#include "devtools/gui/DevGUI.h"
#include "support/GameFixture.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

class CheckRecorder final : public IAnalytics {
 public:
  void Init() override {}
  void OnEvent(const std::string&) override {}
  void OnEvent(const std::string& id, const std::string& value) override {
    if (id == CosMgr::kCheckEvent) answers.push_back(value);
  }
  void OnEvent(const std::string&, const AnalyticsParams&) override {}
  std::vector<std::string> answers;
};

class CloudBackupStartup : public test::GameTest {
 protected:
  void SetUp() override {
    server = std::make_unique<publisher::PublisherServer>();
    ASSERT_TRUE(server->Start());
    settings_file_ =
        std::filesystem::temp_directory_path() / ("chalk-cosci-" + std::to_string(::getpid()) + ".json");
    std::ofstream(settings_file_) << server->SettingsJson();
    AnalyticsGA::RegisterAnalytics(recorder);
    dev_ = true;
    test::ExpectLog("Dev模式不初始化Bugly");
    test::GameTest::SetUp();
  }
  void TearDown() override {
    test::GameTest::TearDown();
    server->Stop();
    std::filesystem::remove(settings_file_);
  }
  std::unique_ptr<publisher::PublisherServer> server;
  std::shared_ptr<CheckRecorder> recorder = std::make_shared<CheckRecorder>();
};

TEST_F(CloudBackupStartup, TheStartLeavesTheCheckToTheDeveloperMenu) {
  using Lumora::Develope::DevGUIRenderer;
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
  ASSERT_TRUE(Ok(driver->Wait(3)));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_TRUE(CosMgr::Instance().isInit);
  EXPECT_TRUE(recorder->answers.empty());
  EXPECT_EQ(server->Requests("/cos/tmpkey"), 0);
  EXPECT_EQ(server->Requests("/s3/lumora-general/"), 0);

  auto tap = [&](const std::string& entry) {
    auto centre = DevGUIRenderer::EntryCentre(entry);
    ASSERT_TRUE(centre) << entry;
    ASSERT_TRUE(Ok(driver->TapAt(centre->first, centre->second)));
  };
  ASSERT_TRUE(Ok(driver->Key("f1")));
  tap("云存档");
  tap("云存档检查");
  // The request runs on real time while frames run as fast as they can.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!server->BucketAcl("lumora-general") && std::chrono::steady_clock::now() < deadline) {
    driver->Wait(0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(server->BucketAcl("lumora-general"), "private");
  ASSERT_TRUE(Ok(driver->Wait(1)));
  EXPECT_EQ(server->Requests("/s3/lumora-general/"), 1);
  EXPECT_EQ(server->StoreRefusals(), 0);
  EXPECT_EQ(recorder->answers, std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace chalk
