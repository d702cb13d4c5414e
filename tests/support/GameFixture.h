#pragma once
// Scenario tests drive the whole game through the same driver as the off-screen command line tool.
//   TEST_F(GameTest, ...) { ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus"))); }

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "progression/sign/SignDataRecord.h"

namespace chalk::test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
    data_dir_ = std::filesystem::temp_directory_path() /
                ("chalk-game-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_dir_);
    DriverOptions options;
    options.game.dataDir = data_dir_;
    options.game.language = language_;
    options.game.dev = dev_;
    options.game.settingsFile = settings_file_;
    std::string error;
    driver = Driver::Start(options, &error);
    ASSERT_TRUE(driver) << error;
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(data_dir_);
  }
  // Marks every guide group as done, for scenarios about something else (the guide's own walk plays them).
  // Call it once the documents have loaded (the start screen is up) and before the level map opens.
  static void FinishGuides() {
    GameSettings* settings = LocalDataCtrl::Instance()._GameSettings.get();
    if (!settings) return;
    for (const char* group : {"EnterRiddle", "Riddle", "HangUpGame", "AnswerGame", "AnswerGamePlay",
                              "ExStudent", "ExStudentPop", "TeacherOffice", "ExcavateGuide"})
      settings->Set(group, std::string("{\"GuideID\":\"") + group + "\",\"LastCompleteOrder\":2147483647}");
  }
  // For walks about something else: the guide's groups done, today's sign-in taken and the notification offer
  // seen, so that none of their pop-ups covers the screen under test.
  static void SkipGreetings() {
    FinishGuides();
    if (SignDataRecord* sign = LocalDataCtrl::Instance()._SignRecord.get()) {
      sign->AddSignDataNow();
      sign->Save();
    }
    LocalNotificationCtrl::Instance().SetAutoPopNotifi();
  }
  // The off-screen driver in a process of its own on the same data, fed these command lines.
  std::string PlayAgain(const std::string& commands) {
    std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "playtest";
    std::string command = "printf '" + commands + "' | CHALK_BUNDLES='" + std::string(CHALK_BUNDLE_DIR) +
                          "' '" + tool.string() + "' --data-dir '" + data_dir_.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }
  static ::testing::AssertionResult Ok(const DriverResult& result) {
    if (result.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.error;
  }

  std::string language_;
  bool dev_ = false;  // a developer build (its menu on F1)
  std::filesystem::path settings_file_;
  std::filesystem::path data_dir_;
  std::unique_ptr<Driver> driver;
};

}  // namespace chalk::test
