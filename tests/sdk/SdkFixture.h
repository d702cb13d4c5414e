#pragma once
// Installs the platform services on a fresh data folder with a manual clock, and a scene, for the SDK, save
// and economy tests. The time zone follows TZ (set it before building the fixture).

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/TempDir.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPreferences.h"
#include "platform/desktop/DesktopRandom.h"
#include "platform/desktop/DesktopTimeZone.h"
#include "platform/desktop/JsonSettings.h"
#include "sdk/clock/ServerTime.h"

namespace chalk::test {

class SdkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Install("{}");
    GetServerTime::DataStandardTime();  // now = the manual clock
  }
  void Install(const std::string& settingsJson, double unixTime = 1700000000) {
    auto files = std::make_unique<platform::DesktopFileSystem>(dir.Path());
    fileSystem = files.get();
    auto random = std::make_unique<platform::DesktopRandom>(7);
    auto device = std::make_unique<platform::DesktopDevice>(*files, *random);
    auto prefs = std::make_unique<platform::DesktopPreferences>(*files);
    std::string error;
    auto settings = platform::JsonSettings::FromText(settingsJson, error);
    ASSERT_TRUE(settings) << error;
    auto manual = std::make_unique<platform::ManualClock>(unixTime);
    clock = manual.get();
    platform::Platform::Set(std::move(manual));
    platform::Platform::Set(
        std::unique_ptr<platform::TimeZone>(std::make_unique<platform::DesktopTimeZone>()));
    platform::Platform::Set(std::move(device));
    platform::Platform::Set(std::move(prefs));
    platform::Platform::Set(std::move(settings));
    platform::Platform::Set(std::move(random));
    platform::Platform::Set(std::move(files));
    if (!scene) scene = std::make_unique<Scene>();
  }
  // Runs frames of the scene, moving the clock with them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(1.0 / 60);
      scene->SetRealtime(clock->RealSinceStart());
      scene->Frame();
    }
  }
  std::string DataPath(const std::string& relative) const { return (dir.Path() / relative).string(); }

  testing::TempDir dir;
  platform::ManualClock* clock = nullptr;
  platform::DesktopFileSystem* fileSystem = nullptr;
  std::unique_ptr<Scene> scene;
};

}  // namespace chalk::test
