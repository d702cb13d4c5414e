// Starting without what the game needs stops with one clear line, never a crash.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/Driver.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {
// Spoils one condition of the launch at a time, the bundle folder or the video driver, and checks
// the text Driver::Start leaves in error. The helper sets both environment variables on each call,
// as they outlast it and would otherwise leak into the next case. It also expects that no driver
// came back.
std::string StartError(const std::string& bundles, const char* video = "offscreen") {
  auto dir = std::filesystem::temp_directory_path() / ("chalk-start-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  setenv("CHALK_BUNDLES", bundles.c_str(), 1);
  setenv("SDL_VIDEODRIVER", video, 1);
  DriverOptions options;
  options.game.dataDir = dir;
  std::string error;
  auto driver = Driver::Start(options, &error);
  EXPECT_FALSE(driver);
  std::filesystem::remove_all(dir);
  return error;
}
}  // namespace

TEST(StartFailure, NoBundles) {
  EXPECT_NE(StartError("/nonexistent/bundles").find("no bundles in"), std::string::npos);
}

TEST(StartFailure, DamagedBundle) {
  auto folder = std::filesystem::temp_directory_path() / ("chalk-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The name is right but the content is no archive, so the bundle only logs its failure and the
  // start ends at the font it cannot find.
  std::ofstream(folder / "resources.zip") << "not a zip";
  test::ExpectLog("bundle resources cannot be opened");
  EXPECT_NE(StartError(folder.string()).find("fonts/NotoSansCJK-Bold.ttc is missing"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(StartFailure, NoDisplay) {
  // Uses the real bundles so that the display is the one thing that can fail.
  EXPECT_NE(StartError(CHALK_BUNDLE_DIR, "nothing").find("no display"), std::string::npos);
}
