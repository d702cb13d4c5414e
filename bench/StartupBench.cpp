// Start-up against a bare SDL window, each as a process of its own from exec to its first answer: the game,
// until its start screen is up, must take at most four times what a bare window with its OpenGL renderer
// takes to show one frame.
//   SDL_VIDEODRIVER=offscreen build/release/bin/chalk_bench --benchmark_filter=Start
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

std::filesystem::path ToolDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Seconds from starting the program to its first answer, a line of JSON on standard output (the program is
// then killed, so its clean-up is not counted); negative when it gives none within 20 s.
double SecondsToFirstLine(std::vector<std::string> argv, const std::string& input) {
  int out[2], in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return -1;
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(in[1]);
    close(out[0]);
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) input.size();
  close(in[1]);
  double seconds = -1;
  bool lineStart = true;
  for (int waited = 0; seconds < 0 && waited < 20000;) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) != 1) {
      waited += 100;
      continue;
    }
    char buffer[4096];
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n && seconds < 0; ++i) {
      if (lineStart && buffer[i] == '{')
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      lineStart = buffer[i] == '\n';
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(out[0]);
  return seconds;
}

void Run(benchmark::State& state, const std::vector<std::string>& argv, const std::string& input) {
  for (auto _ : state) {
    double seconds = SecondsToFirstLine(argv, input);
    if (seconds < 0) {
      state.SkipWithError("the program gave no answer");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BareSdlWindow(benchmark::State& state) { Run(state, {(ToolDir() / "chalk_bare_window").string()}, ""); }
BENCHMARK(BareSdlWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// The game on a fresh data folder, through the off-screen driver, until the start screen is up.
void GameStart(benchmark::State& state) {
  setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
  auto dir = std::filesystem::temp_directory_path() / ("chalk-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  Run(state, {(ToolDir() / "playtest").string(), "--data-dir", dir.string()}, "until Window_Start 10\n");
  std::filesystem::remove_all(dir);
}
BENCHMARK(GameStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace
