/*
 * Checks the desktop preferences store against real files in a temporary folder. Values are set on
 * one DesktopPreferences object, saved, and read back through a newly built one over the same
 * DesktopFileSystem, so a comparison covers what reached the JSON file and not just memory. The
 * cases are type-preserving round trips, damaged content, and a write that fails and is tried
 * again.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "support/LogGuard.h"

#include "platform/LogCapture.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPreferences.h"

namespace chalk::platform {
namespace {

TEST(Preferences, RoundTripKeepsValuesAndTypes) {
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  {
    DesktopPreferences prefs(files);
    // This is -(2^53 + 1), which a double cannot hold: stored as one it would come back as
    // -9007199254740992.
    prefs.SetInt("big", INT64_C(-9007199254740993));
    prefs.SetInt("whole", 3);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetFloat("one", 1.0f);
    prefs.SetText("language", "粉笔 en");
    prefs.SetText("gone", "x");
    prefs.Delete("gone");
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_TRUE(files.Exists(".platform/preferences.json"));

  DesktopPreferences stored(files);
  Preferences& prefs = stored;  // the defaults live on the interface, which is what callers hold
  EXPECT_EQ(prefs.GetInt("big"), INT64_C(-9007199254740993));
  EXPECT_EQ(prefs.GetInt("whole"), 3);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
  // The fallback 7 tells the cases apart: had 1.0 been written as a plain integer, this would give
  // 7, as "whole" gives its fallback below.
  EXPECT_EQ(prefs.GetFloat("one", 7), 1.0f);  // still a float, though whole
  EXPECT_EQ(prefs.GetText("language"), "粉笔 en");
  EXPECT_FALSE(prefs.Has("gone"));

  // A key read as another type, or a missing one, gives the fallback.
  EXPECT_EQ(prefs.GetInt("volume", -1), -1);
  EXPECT_EQ(prefs.GetFloat("whole", -1), -1);
  EXPECT_EQ(prefs.GetText("whole", "none"), "none");
  EXPECT_EQ(prefs.GetInt("missing", 42), 42);

  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(DesktopPreferences(files).Has("whole"));
}

TEST(Preferences, DamagedFileStartsEmptyAndIsLogged) {
  // Valid JSON is not enough: an array and a null parse, yet count as damaged because the top
  // level must be an object.
  for (std::string damaged : {"{\"a\": 1", "[1, 2]", "\xff\xfe", "", "null"}) {
    SCOPED_TRACE(damaged);
    testing::TempDir dir;
    std::filesystem::create_directories(dir / ".platform");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // preferences read it.
    std::ofstream(dir / ".platform/preferences.json") << damaged;
    DesktopFileSystem files(dir.Path());

    testing::LogCapture log;
    DesktopPreferences prefs(files);
    EXPECT_FALSE(prefs.Has("a"));
    EXPECT_NE(log.Text().find("damaged"), std::string::npos) << log.Text();

    prefs.SetInt("a", 2);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(DesktopPreferences(files).GetInt("a", 0), 2);
  }
}

TEST(Preferences, FailedSaveKeepsChangesPending) {
  chalk::test::ExpectLog("preferences not saved");
  testing::TempDir dir;
  DesktopFileSystem files(dir.Path());
  DesktopPreferences prefs(files);
  prefs.SetText("name", "Ann");

  files.FailAtForTesting(DesktopFileSystem::Step::Write);
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(files.Exists(".platform/preferences.json"));

  files.FailAtForTesting(DesktopFileSystem::Step::None);
  // No setter runs between the two saves, so "Ann" reaches the file only if the failed one left
  // the change pending.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(DesktopPreferences(files).GetText("name", ""), "Ann");
}

}  // namespace
}  // namespace chalk::platform
