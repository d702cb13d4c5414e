#pragma once
// Where an off-screen tool's log goes: standard error, or the file that --log names, never standard output,
// which carries only the tool's own answers and figures for the scripts that read them.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>  // the standard-error sinks too
#include <spdlog/spdlog.h>

#include "platform/Options.h"

namespace chalk::tool {

// The game's log (and every sink added to it later) on one sink; the level stays as it was.
inline void LogTo(spdlog::sink_ptr sink) {
  const auto level = spdlog::default_logger()->level();
  auto logger = std::make_shared<spdlog::logger>("", std::move(sink));
  logger->set_level(level);
  logger->flush_on(spdlog::level::trace);  // a file holds every line up to a crash
  spdlog::set_default_logger(std::move(logger));
}

inline void LogToStandardError() { LogTo(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()); }

// Made first thing in main: the log goes to standard error at once, and --log FILE is registered.
class LogTarget {
 public:
  explicit LogTarget(platform::OptionParser& parser) {
    LogToStandardError();
    parser.AddText("--log", "file for the game's log (default: standard error)", &file_);
  }
  // After parsing, before the game starts: a --log file takes the log from here on. False, with a line on
  // standard error, when the file cannot be written.
  bool Apply(const std::string& program) const {
    if (!file_) return true;
    try {
      LogTo(std::make_shared<spdlog::sinks::basic_file_sink_mt>(*file_, true));
    } catch (const spdlog::spdlog_ex& error) {
      std::fprintf(stderr, "%s: --log: %s\n", program.c_str(), error.what());
      return false;
    }
    return true;
  }

 private:
  std::optional<std::string> file_;
};

}  // namespace chalk::tool
