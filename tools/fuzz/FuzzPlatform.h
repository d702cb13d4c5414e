#pragma once
// The platform services a reader needs, on a fresh temporary data folder with a fixed clock and no
// settings; logging is off so that the fuzzing engine's output stays readable.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPreferences.h"
#include "platform/desktop/DesktopRandom.h"
#include "platform/desktop/DesktopTimeZone.h"
#include "platform/desktop/JsonSettings.h"

namespace chalk::fuzz {

// The data folder; made once per process.
inline const std::filesystem::path& DataDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "chalk-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    if (!made) std::abort();
    return std::filesystem::path(made);
  }();
  return dir;
}

inline void InstallPlatform() {
  spdlog::set_level(spdlog::level::off);
  auto files = std::make_unique<platform::DesktopFileSystem>(DataDir());
  auto random = std::make_unique<platform::DesktopRandom>(7);
  auto device = std::make_unique<platform::DesktopDevice>(*files, *random);
  auto prefs = std::make_unique<platform::DesktopPreferences>(*files);
  std::string error;
  auto settings = platform::JsonSettings::FromText("{}", error);
  platform::Platform::Set(std::make_unique<platform::ManualClock>(1767225600));
  platform::Platform::Set(std::unique_ptr<platform::TimeZone>(std::make_unique<platform::DesktopTimeZone>()));
  platform::Platform::Set(std::move(device));
  platform::Platform::Set(std::move(prefs));
  platform::Platform::Set(std::move(settings));
  platform::Platform::Set(std::move(random));
  platform::Platform::Set(std::move(files));
  // The folder goes when the process ends.
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(DataDir(), ignored);
  });
}

}  // namespace chalk::fuzz
