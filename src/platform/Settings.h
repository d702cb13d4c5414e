// The installation's settings: service hosts, time sources, keys. Nothing is set by default, and a service
// without a host is off. Values are found by a dotted path ("hosts.analytics", "timeSources.0.host"; numbers
// index arrays); a missing value or one of another type gives the fallback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chalk::platform {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual bool Has(std::string_view path) const = 0;
  virtual std::string GetText(std::string_view path, std::string_view fallback = {}) const = 0;
  virtual std::int64_t GetInt(std::string_view path, std::int64_t fallback = 0) const = 0;
  virtual double GetNumber(std::string_view path, double fallback = 0) const = 0;
  virtual bool GetBool(std::string_view path, bool fallback = false) const = 0;
  // The texts of an array; non-text elements are skipped.
  virtual std::vector<std::string> GetTextList(std::string_view path) const = 0;
  // Member names of an object, in file order.
  virtual std::vector<std::string> Keys(std::string_view path) const = 0;
  // Elements of an array (0 when it is not one).
  virtual std::size_t Count(std::string_view path) const = 0;
};

}  // namespace chalk::platform
