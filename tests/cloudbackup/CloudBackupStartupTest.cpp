// The whole game against the publisher's endpoints on loopback: its start runs the cloud-backup check once,
// the bucket is set private and analytics hears the answer.
#include <fstream>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "PublisherServer.h"
#include "analytics/AnalyticsGA.h"
#include "cloudbackup/CosMgr.h"
#include "support/GameFixture.h"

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

TEST_F(CloudBackupStartup, TheStartChecksOnceAndKeepsTheBucketPrivate) {
  ASSERT_TRUE(Ok(driver->Until("Window_Start")));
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
