// The desktop answering as an Android phone: platform "Android", package "com.chalkdays.game", the project's
// version, and a device id made once from the secure random source and kept in DATA/.platform/device-id.
#pragma once

#include "platform/Device.h"

namespace chalk::platform {

class FileSystem;
class Random;

class DesktopDevice final : public Device {
 public:
  static constexpr const char* kIdFile = ".platform/device-id";

  // Reads or creates the device id at once; failing to store a new one is logged, and it then lasts this run.
  DesktopDevice(FileSystem& files, Random& random);

  std::string PlatformName() const override { return "Android"; }
  bool IsEditor() const override { return false; }
  std::string OsVersion() const override { return osVersion_; }
  std::string Model() const override { return model_; }
  std::string PackageName() const override { return "com.chalkdays.game"; }
  std::string VersionName() const override;
  int VersionCode() const override;
  std::string DeviceId() const override { return deviceId_; }

 private:
  std::string osVersion_;
  std::string model_;
  std::string deviceId_;
};

}  // namespace chalk::platform
