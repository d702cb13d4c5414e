#pragma once
// What the off-screen tools share around the game they drive: a command line that keeps a tool out of the
// player's data folder, the --seed and --now of a driven game, a seed from the clock, and a child process
// that reports to its parent on a pipe.

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Driver.h"
#include "platform/Options.h"

namespace chalk::tool {

// Parses the command line into `game`. Without a --data-dir of its own the tool plays in a fresh temporary
// folder (chalk-`program`-…), never in the player's: `temporary` names it then. On --help or an error the
// message is printed, the temporary folder removed, and `exitCode` is what the process returns.
struct ParsedLine {
  std::optional<int> exitCode;  // set: end the process with it
  std::filesystem::path temporary;
};

inline ParsedLine ParseInOwnFolder(platform::OptionParser& parser, const std::string& program, int argc,
                                   char** argv, platform::Options& game) {
  ParsedLine line;
  std::vector<const char*> args(argv, argv + argc);
  const bool given = std::any_of(args.begin() + 1, args.end(), [](const char* arg) {
    const std::string text(arg);
    return text == "--data-dir" || text.rfind("--data-dir=", 0) == 0;
  });
  std::string folder;
  if (!given) {
    folder = (std::filesystem::temp_directory_path() / ("chalk-" + program + "-XXXXXX")).string();
    if (!::mkdtemp(folder.data())) {
      std::perror((program + ": a temporary data folder").c_str());
      line.exitCode = 2;
      return line;
    }
    line.temporary = folder;
    args.push_back("--data-dir");
    args.push_back(folder.c_str());
  }
  const platform::ParseResult parsed = parser.Parse(static_cast<int>(args.size()), args.data(), game);
  if (parsed.outcome != platform::ParseResult::Outcome::Run) {
    line.exitCode = parsed.Report();
    if (!line.temporary.empty()) std::filesystem::remove_all(line.temporary);
  }
  return line;
}

// The --seed and --now of the driven game: registered on a parser, copied into the options once it has
// parsed.
class DriverStart {
 public:
  explicit DriverStart(platform::OptionParser& parser) {
    parser.AddUnsigned("--seed", "random seed (equal inputs give equal runs)", &seed_);
    parser.AddInt("--now", "Unix time at start", &now_);
  }
  void ApplyTo(DriverOptions& options) const {
    if (seed_) options.seed = *seed_;
    if (now_) options.now = *now_;
  }

 private:
  std::optional<std::uint64_t> seed_;
  std::optional<std::int64_t> now_;
};

// The seed given, else one from the clock (printed by the tool, so that a run can be repeated).
inline std::uint64_t SeedOrClock(const std::optional<std::uint64_t>& given) {
  return given ? *given
               : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A child process that writes to its parent on a pipe.
class Child {
 public:
  // Forks; the child runs `run` with the pipe's writing end and ends when it returns, with no exit handlers
  // (a restart the game asked for would start the tool again). The tool ends at once if it cannot fork.
  template <class F>
  static Child Spawn(F run) {
    int pipes[2];
    if (::pipe(pipes) != 0) std::exit(2);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
      ::close(pipes[0]);
      run(pipes[1]);
      std::fflush(nullptr);
      _exit(0);
    }
    ::close(pipes[1]);
    return Child(pid, pipes[0]);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (fd_ >= 0) ::close(fd_);
    Wait();
  }

  pid_t Pid() const { return pid_; }

  // The next whole line; false at the end of the child's output or after the deadline.
  bool ReadLine(std::string& line, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
              .count();
      if (left <= 0 || fd_ < 0) return false;
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
      if (!Fill()) return false;
    }
  }

  // Everything the child writes, up to the end of its output.
  std::string ReadAll() {
    while (Fill()) {
    }
    return std::exchange(buffer_, std::string());
  }

  // Waits for the child to end (what it wrote before stays readable); its status as waitpid gives it, 0 when
  // it was waited for before.
  int Wait() {
    int status = 0;
    if (pid_ > 0) ::waitpid(std::exchange(pid_, -1), &status, 0);
    return status;
  }

 private:
  Child(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
  bool Fill() {
    if (fd_ < 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace chalk::tool
