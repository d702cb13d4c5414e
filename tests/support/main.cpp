// Test entry point: installs a log sink that turns unexpected warnings and errors into test failures.

#include <cstdlib>
#include <mutex>

#include <gtest/gtest.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/LogCollector.h"
#include "support/LogGuard.h"

namespace chalk::test {
namespace {
std::mutex g_mutex;
// Warnings and errors logged since the test began.
std::shared_ptr<LogCollector> g_sink = std::make_shared<LogCollector>(spdlog::level::warn);
std::vector<std::string> g_problems;
std::vector<std::string> g_expected;
bool g_allow_all = false;
// Notices every start of this build gives at warning level: analytics services that are not configured.
const char* const kStartNotices[] = {"未配置跳过加载", "Dev模式不初始化Bugly"};

// The problems so far (the caller holds g_mutex).
const std::vector<std::string>& Problems() {
  for (auto& line : g_sink->Take()) g_problems.push_back(std::move(line));
  return g_problems;
}

class LogCheck final : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::lock_guard lock(g_mutex);
    g_sink->Take();
    g_problems.clear();
    g_expected.clear();
    g_allow_all = false;
  }
  void OnTestEnd(const testing::TestInfo&) override {
    std::lock_guard lock(g_mutex);
    for (const auto& fragment : g_expected) {
      bool seen = false;
      for (const auto& line : Problems()) seen = seen || line.find(fragment) != std::string::npos;
      if (!seen) ADD_FAILURE() << "expected a log line containing: " << fragment;
    }
    if (g_allow_all) return;
    for (const auto& line : Problems()) {
      bool expected = false;
      for (const auto& fragment : g_expected) expected = expected || line.find(fragment) != std::string::npos;
      for (const char* notice : kStartNotices) expected = expected || line.find(notice) != std::string::npos;
      if (!expected) ADD_FAILURE() << "unexpected log line: " << line;
    }
  }
};
}  // namespace

void ExpectLog(std::string fragment) {
  std::lock_guard lock(g_mutex);
  g_expected.push_back(std::move(fragment));
}
void AllowLogErrors() {
  std::lock_guard lock(g_mutex);
  g_allow_all = true;
}
std::vector<std::string> LoggedProblems() {
  std::lock_guard lock(g_mutex);
  return Problems();
}

}  // namespace chalk::test

#if defined(__SANITIZE_THREAD__)
// The thread checker's suppressions. The test server's HTTP library and the software GL driver are prebuilt
// shared libraries without the checker's instrumentation: their own locking is invisible to it, and races
// inside them are not ours.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libcpp-httplib.so\n"
         "called_from_lib:libcpp-httplib.so\n"
         "race:swrast_dri.so\n";
}
#endif

int main(int argc, char** argv) {
  // No window and no sound card are needed, whatever runs the tests.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("chalk", spdlog::sinks_init_list{console, chalk::test::g_sink}));
  spdlog::set_level(spdlog::level::info);
  testing::UnitTest::GetInstance()->listeners().Append(new chalk::test::LogCheck);
  return RUN_ALL_TESTS();
}
