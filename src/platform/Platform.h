// The registry of the platform services in use. The app installs the desktop ones at start; a test or the
// off-screen driver replaces any of them. Replace services before other threads start using them: look-ups
// are not synchronised with replacement.
#pragma once

#include <memory>

namespace chalk::platform {

class Clock;
class Device;
class FileSystem;
class InstanceLock;
class Preferences;
class Random;
class Settings;
class TimeZone;
class UrlOpener;

class Platform {
 public:
  // Each getter throws std::logic_error naming the service if none is installed.
  static Clock& GetClock();
  static TimeZone& GetTimeZone();
  static Random& GetRandom();
  static FileSystem& GetFileSystem();
  static Preferences& GetPreferences();
  static Settings& GetSettings();
  static Device& GetDevice();
  static UrlOpener& GetUrlOpener();
  static InstanceLock& GetInstanceLock();

  static void Set(std::unique_ptr<Clock> service);
  static void Set(std::unique_ptr<TimeZone> service);
  static void Set(std::unique_ptr<Random> service);
  static void Set(std::unique_ptr<FileSystem> service);
  static void Set(std::unique_ptr<Preferences> service);
  static void Set(std::unique_ptr<Settings> service);
  static void Set(std::unique_ptr<Device> service);
  static void Set(std::unique_ptr<UrlOpener> service);
  static void Set(std::unique_ptr<InstanceLock> service);

  // Saves the preferences, then drops every service, the instance lock last.
  static void Shutdown();
};

}  // namespace chalk::platform
