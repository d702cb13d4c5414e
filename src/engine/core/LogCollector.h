#pragma once
// A log sink that keeps the lines of a level and above until they are taken: for drivers and checks that
// report what went wrong while they ran.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace chalk {

class LogCollector final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit LogCollector(spdlog::level::level_enum least) : least_(least) {}

  // The lines kept since the last call.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    if (message.level >= least_) lines_.emplace_back(message.payload.data(), message.payload.size());
  }
  void flush_() override {}

 private:
  spdlog::level::level_enum least_;
  std::vector<std::string> lines_;
};

}  // namespace chalk
