// Small stored values by key (settings toggles, flags, the chosen language). A key holds one type; reading it
// as another gives the default. Changes are kept in memory until Save(): call it on pause; Platform::Shutdown
// calls it at quit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chalk::platform {

class Preferences {
 public:
  virtual ~Preferences() = default;
  virtual bool Has(std::string_view key) const = 0;
  virtual std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) const = 0;
  virtual std::string GetText(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, std::int64_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetText(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes pending changes; false (and logged) if the write failed, the changes then stay pending.
  virtual bool Save() = 0;
};

}  // namespace chalk::platform
