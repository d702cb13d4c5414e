#pragma once
// The SDK's logger: information lines are silent in this build; warnings and errors go to the platform log,
// with or without a tag ("===[tag]==:  message"). Callable from any thread.

#include <string>

#include <fmt/format.h>

namespace chalk {

class Log {
 public:
  static bool _ForceOpenLog;
  static void i(const std::string&, bool = false) {}
  static void i(const std::string&, const std::string&) {}
  static void w(const std::string& message);
  static void w(const std::string& tag, const std::string& message);
  static void e(const std::string& message);
  static void e(const std::string& tag, const std::string& message);
  static void report(const std::string& message);
  static std::string Tagged(const std::string& tag, const std::string& message) {
    return fmt::format("===[{}]==:  {}", tag, message);
  }
};

}  // namespace chalk
