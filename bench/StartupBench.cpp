// Start-up against a bare SDL window: the game, from its start to the start screen being up, must take at
// most four times what a bare window with its OpenGL renderer takes to show one frame.
//   SDL_VIDEODRIVER=offscreen build/release/bin/chalk_bench --benchmark_filter=Start
#include <chrono>
#include <filesystem>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/Driver.h"

namespace {

void BareSdlWindow(benchmark::State& state) {
  for (auto _ : state) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, 1136, 640, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_SetRenderDrawColor(renderer, 255, 246, 224, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
  }
}
BENCHMARK(BareSdlWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The game keeps process-wide state once started, so it starts once per run.
void GameStart(benchmark::State& state) {
  setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
  auto dir = std::filesystem::temp_directory_path() / ("chalk-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    chalk::DriverOptions options;
    options.game.dataDir = dir;
    std::string error;
    auto driver = chalk::Driver::Start(options, &error);
    if (!driver || !driver->Until("Window_Start", 10).ok)
      state.SkipWithError("the start screen did not open");
    state.PauseTiming();
    driver.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(GameStart)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The bench program's main comes with its other benchmarks.
