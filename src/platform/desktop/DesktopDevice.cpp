/*
 * Gathers its answers once, in the constructor: the system's names from uname, then a device id
 * that is read from storage or else generated and written back. The getters only return what was
 * gathered, so a later change to the id file has no effect on a running process. The file system
 * and the random source are used during construction only.
 */
#include "platform/desktop/DesktopDevice.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/FileSystem.h"
#include "platform/Random.h"

#ifndef CHALK_VERSION_NAME
#error "CHALK_VERSION_NAME and CHALK_VERSION_CODE come from the project version (src/CMakeLists.txt)"
#endif

namespace chalk::platform {

namespace {

constexpr std::size_t kIdBytes = 16;

// Two hex digits for each byte, so exactly 32 characters, in either letter case.
bool IsDeviceId(std::string_view text) {
  return text.size() == kIdBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

// The id is stored with a newline after it, which would make 33 characters and fail the length
// check.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

}  // namespace

DesktopDevice::DesktopDevice(FileSystem& files, Random& random) {
  utsname system{};
  if (uname(&system) == 0) {
    osVersion_ = fmt::format("{} {}", system.sysname, system.release);
    model_ = fmt::format("Desktop {}", system.machine);
  } else {
    osVersion_ = "Linux";
    model_ = "Desktop";
  }

  const ReadResult stored = files.Read(kIdFile);
  if (stored.Ok() && IsDeviceId(Trimmed(stored.data))) {
    deviceId_ = Trimmed(stored.data);
    return;
  }
  if (stored.Ok())
    spdlog::warn("device id in '{}' is damaged; making a new one", files.Resolve(kIdFile).string());
  unsigned char bytes[kIdBytes];
  if (!random.FillSecure(bytes, sizeof bytes)) {
    for (auto& byte : bytes) byte = static_cast<unsigned char>(random.Next32());
  }
  // The leading zero keeps the length fixed: byte 10 becomes "0a".
  for (unsigned char byte : bytes) deviceId_ += fmt::format("{:02x}", byte);
  const WriteResult written = files.Write(kIdFile, deviceId_ + "\n");
  if (!written.Ok()) spdlog::error("device id not stored, it lasts this run only: {}", written.error);
}

std::string DesktopDevice::VersionName() const { return CHALK_VERSION_NAME; }

int DesktopDevice::VersionCode() const { return CHALK_VERSION_CODE; }

}  // namespace chalk::platform
