/*
 * Builds the desktop services in dependency order and hands each one to the registry, which later
 * constructors then draw on. Only the lock and the settings can end the installation early, with
 * their error text as the result; an empty optional means that every service was handed over.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <memory>

#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopClock.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPreferences.h"
#include "platform/desktop/DesktopRandom.h"
#include "platform/desktop/DesktopTimeZone.h"
#include "platform/desktop/FlockInstanceLock.h"
#include "platform/desktop/JsonSettings.h"
#include "platform/desktop/SdlUrlOpener.h"

namespace chalk::platform {

std::optional<std::string> InstallDesktopPlatform(const Options& options) {
  auto lock = std::make_unique<FlockInstanceLock>();
  std::string error;
  if (!lock->Acquire(options.dataDir, error)) return error;
  // Ownership moves here, so a settings failure below returns with the lock already handed over.
  Platform::Set(std::move(lock));

  std::unique_ptr<JsonSettings> settings;
  // No file named is a valid case and gives empty settings, while a named file that does not load
  // stops the installation.
  if (options.settingsFile.empty()) {
    settings = std::make_unique<JsonSettings>();
  } else if (!(settings = JsonSettings::Load(options.settingsFile, error))) {
    return error;
  }
  Platform::Set(std::move(settings));

  Platform::Set(std::make_unique<DesktopClock>());
  Platform::Set(std::make_unique<DesktopTimeZone>());
  Platform::Set(std::make_unique<DesktopRandom>());
  Platform::Set(std::make_unique<DesktopFileSystem>(options.dataDir));
  // The file system must be registered before this line, and the random source before the device
  // below.
  Platform::Set(std::make_unique<DesktopPreferences>(Platform::GetFileSystem()));
  Platform::Set(std::make_unique<DesktopDevice>(Platform::GetFileSystem(), Platform::GetRandom()));
  Platform::Set(std::make_unique<SdlUrlOpener>());
  return std::nullopt;
}

}  // namespace chalk::platform
