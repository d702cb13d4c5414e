/*
 * Installs the desktop services on a temporary data folder and checks them through the getters of
 * Platform. Settings come from a file that the options name, while preferences and the device id
 * must survive a shutdown and a new install. The folder stays taken from InstallDesktopPlatform
 * until Platform::Shutdown, so a second process is refused in between. A settings file that does
 * not parse stops the install with a one-line message.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopPlatform.h"

namespace chalk::platform {
namespace {

// The data folder is a subfolder, so the settings file that the tests write beside it does not
// land among the game's data.
Options OptionsFor(const testing::TempDir& dir) {
  Options options;
  options.dataDir = dir / "data";
  return options;
}

TEST(DesktopPlatform, InstallsEveryServiceOnTheDataFolder) {
  testing::TempDir dir;
  std::ofstream(dir / "settings.json") << R"({"hosts": {"analytics": "http://127.0.0.1:9"}})";
  Options options = OptionsFor(dir);
  options.settingsFile = dir / "settings.json";
  ASSERT_EQ(InstallDesktopPlatform(options), std::nullopt);

  EXPECT_EQ(Platform::GetFileSystem().DataDir(), dir / "data");
  EXPECT_EQ(Platform::GetSettings().GetText("hosts.analytics"), "http://127.0.0.1:9");
  EXPECT_EQ(Platform::GetDevice().PlatformName(), "Android");
  Platform::GetPreferences().SetInt("volume", 3);
  const std::string id = Platform::GetDevice().DeviceId();

  // A second copy on the same folder stops with one clear line and touches nothing.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child has to leave through _exit; otherwise it would carry on with this test and the ones
  // after it as a second process. Exit code 0 means that the install was refused with the expected
  // text.
  if (child == 0) {
    const auto error = InstallDesktopPlatform(options);
    ::_exit(error && error->find("already running") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  Platform::Shutdown();  // saves the preferences and lets the folder go
  ASSERT_EQ(InstallDesktopPlatform(OptionsFor(dir)), std::nullopt);
  EXPECT_EQ(Platform::GetPreferences().GetInt("volume"), 3);
  EXPECT_EQ(Platform::GetDevice().DeviceId(), id);
  EXPECT_FALSE(Platform::GetSettings().Has("hosts"));  // no settings file: every service off
}

TEST(DesktopPlatform, BadSettingsFileStops) {
  testing::TempDir dir;
  // JSON that breaks off after the key.
  std::ofstream(dir / "settings.json") << "{\"hosts\": ";
  Options options = OptionsFor(dir);
  options.settingsFile = dir / "settings.json";
  const auto error = InstallDesktopPlatform(options);
  // Stops here if there is no error, since the lines below read its text.
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("settings.json"), std::string::npos) << *error;
  EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
}

}  // namespace
}  // namespace chalk::platform
