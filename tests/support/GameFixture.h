#pragma once
// Scenario tests drive the whole game through the same driver as the off-screen command line tool.
//   TEST_F(GameTest, ...) { ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus"))); }

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"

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
