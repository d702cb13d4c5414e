// Collects what is logged through spdlog's default logger while it lives.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace chalk::testing {

// Replaces spdlog's default logger on construction and puts the previous one back on destruction.
// Nested captures must end in reverse order, or an older logger is restored too early.
class LogCapture {
 public:
  LogCapture() : previous_(spdlog::default_logger()) {
    // The sink keeps a reference to stream_, which is why this object cannot be copied and must
    // outlive the use of its logger.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return stream_.str(); }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::ostringstream stream_;
};

}  // namespace chalk::testing
