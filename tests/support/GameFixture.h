#pragma once
// Scenario tests drive the whole game through the same driver as the off-screen command line tool.
//   TEST_F(GameTest, ...) { ASSERT_TRUE(Ok(driver->Until("Pop_OffLineBonus"))); }

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "progression/sign/SignDataRecord.h"

namespace chalk::test {

// A picture test's window shape and language, and its name in the test list ("1136x640_zh").
using Shape = std::tuple<int, int, const char*>;
inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
  const auto& [width, height, language] = info.param;
  return std::to_string(width) + "x" + std::to_string(height) + "_" + language;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { StartGame(); }
  // The game on a fresh data folder of this test's own, in the language, window shape, channel and at the
  // start time the fields ask for; Prepare() puts in the folder what the game is to find there.
  void StartGame() {
    setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test is called "Look/2"
    RemoveFoldersOfEndedRuns();
    data_dir_ =
        std::filesystem::temp_directory_path() / ("chalk-game-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(data_dir_);
    Prepare();
    if (HasFatalFailure()) return;
    DriverOptions options;
    options.game.dataDir = data_dir_;
    options.game.language = language_;
    options.game.width = width_;
    options.game.height = height_;
    options.game.dev = dev_;
    options.game.settingsFile = settings_file_;
    if (!channel_.empty()) options.game.channel = channel_;
    options.now = start_time_;
    std::string error;
    driver = Driver::Start(options, &error);
    ASSERT_TRUE(driver) << error;
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(data_dir_);
  }
  // A run killed or crashed before its tear-down (a test over its time, say) leaves its data folder behind;
  // the next run removes the folders, and their command files, of processes that are gone. Once a process.
  static void RemoveFoldersOfEndedRuns() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string prefix = "chalk-game-";
    std::vector<std::filesystem::path> ended;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ended.push_back(entry.path());
    }
    for (const auto& path : ended) std::filesystem::remove_all(path, error);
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
  // From the start screen to the level map by its tap, then `settle` seconds on the map (ASSERT it). With no
  // settling a test can change the documents before the map's own first look at them. The guide is done;
  // the greetings are skipped too unless a walk of theirs keeps them.
  ::testing::AssertionResult ReachMap(double settle = 1, bool keepGreetings = false) {
    if (auto start = Ok(driver->Until("Window_Start", 10)); !start) return start;
    if (keepGreetings)
      FinishGuides();
    else
      SkipGreetings();
    if (auto ok = Ok(driver->Wait(3)); !ok) return ok;
    if (auto ok = Ok(driver->Tap("Window_Start/Range")); !ok) return ok;
    if (auto ok = Ok(driver->Until("Window_ChooseLevel", 10)); !ok) return ok;
    return settle > 0 ? Ok(driver->Wait(settle)) : ::testing::AssertionSuccess();
  }
  // The off-screen driver in a process of its own on this test's data (the game starts once per process), fed
  // these command lines, with `arguments` added to its command line and `environment` ("NAME='value' …") set
  // for it; its answers, one JSON object a line.
  std::string RunPlaytest(const std::string& commands, const std::string& arguments = "",
                          const std::string& environment = "") const {
    const std::filesystem::path tool =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "playtest";
    const std::filesystem::path script = data_dir_.string() + ".commands";
    std::ofstream(script) << commands;
    const std::string command = environment + " CHALK_BUNDLES='" + std::string(CHALK_BUNDLE_DIR) + "' '" +
                                tool.string() + "' --data-dir '" + data_dir_.string() + "' " + arguments +
                                " < '" + script.string() + "' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      pclose(pipe);
    }
    std::filesystem::remove(script);
    return out;
  }
  // What the game finds in its fresh data folder at start (a stand-in's ledger, say): called once the folder
  // is emptied, before the game starts.
  virtual void Prepare() {}
  // From Prepare(): a settings file in the data folder with this text, for the game to start with.
  void WriteSettings(const std::string& json) {
    std::filesystem::create_directories(data_dir_);
    settings_file_ = data_dir_ / "settings.json";
    std::ofstream(settings_file_) << json;
  }
  // A picture of the window as NAME.png in the folder CHALK_SHOTS names, when it names one.
  void Shot(const std::string& name) {
    if (const char* folder = std::getenv("CHALK_SHOTS")) {
      EXPECT_TRUE(Ok(driver->Shot(std::string(folder) + "/" + name + ".png")));
    }
  }
  static ::testing::AssertionResult Ok(const DriverResult& result) {
    if (result.ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.error;
  }

  std::string language_;
  std::string channel_;  // empty: the game's default
  int64_t start_time_ = DriverOptions().now;
  int width_ = 1136, height_ = 640;
  bool dev_ = false;  // a developer build (its menu on F1)
  std::filesystem::path settings_file_;
  std::filesystem::path data_dir_;
  std::unique_ptr<Driver> driver;
};

}  // namespace chalk::test
