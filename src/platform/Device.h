// What the game asks of the phone it runs on. The desktop answers as an Android phone (not an editor), since
// the game branches on that.
#pragma once

#include <string>

namespace chalk::platform {

class Device {
 public:
  virtual ~Device() = default;
  virtual std::string PlatformName() const = 0;  // "Android"
  virtual bool IsEditor() const = 0;
  virtual std::string OsVersion() const = 0;
  virtual std::string Model() const = 0;
  virtual std::string PackageName() const = 0;
  virtual std::string VersionName() const = 0;  // "1.0.0"
  virtual int VersionCode() const = 0;          // grows with every release
  // Stays the same across runs on one data folder.
  virtual std::string DeviceId() const = 0;
};

}  // namespace chalk::platform
