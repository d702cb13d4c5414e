/*
 * Saves four locale environment variables, leaves just LANG set to the test's locale, and restores
 * them all on destruction.
 */
#pragma once
// The device's locale for one test; the variables as they were come back afterwards.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chalk::test {

class DeviceLocale {
 public:
  // LANGUAGE, LC_ALL and LC_MESSAGES outrank LANG, so they are unset or they would hide the given
  // locale.
  explicit DeviceLocale(const char* locale) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // Nullopt marks an unset variable, which the destructor unsets again instead of setting it
      // empty.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("LANG", locale, 1);
  }
  ~DeviceLocale() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  DeviceLocale(const DeviceLocale&) = delete;
  DeviceLocale& operator=(const DeviceLocale&) = delete;

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace chalk::test
