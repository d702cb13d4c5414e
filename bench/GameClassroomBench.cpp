// The whole game's classroom: 36 students, every collector out and the committee on patrol, stepped by the
// off-screen driver (rules, animation, layout and vertices; the driver does not rasterise).
// - BM_GameClassroomFrame: a frame's cost (compare it with BM_QuadFloor) and its draw calls, at most 16.
// - BM_GameClassroomMemory: the process's peak memory with one frame drawn by the OpenGL renderer, against a
//   bare SDL window with its OpenGL renderer and one frame shown (chalk_bare_window, run beside it); at most
//   100 MB more.
// - BM_GameClassroomHours: resident memory after 8 hours of play on the virtual clock against that after 10
//   minutes, within 2 % (a few minutes of machine time).
// Run each filter alone, so that one's memory does not count for the other:
//   SDL_VIDEODRIVER=offscreen build/release/bin/chalk_bench --benchmark_filter='GameClassroomFrame|QuadFloor'
//   SDL_VIDEODRIVER=offscreen build/release/bin/chalk_bench --benchmark_filter=GameClassroomMemory
//   SDL_VIDEODRIVER=offscreen build/release/bin/chalk_bench --benchmark_filter=GameClassroomHours
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Driver.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "engine/app/DevOverlay.h"
#include "engine/app/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "progression/notification/LocalNotificationCtrl.h"
#include "progression/sign/SignDataRecord.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"

namespace {

// This process's memory in MB from /proc: "VmRSS:" now, "VmHWM:" its peak.
double StatusMb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  size_t length = std::char_traits<char>::length(key);
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(length)) / 1024;
  return 0;
}
double ResidentMb() { return StatusMb("VmRSS:"); }
// What the allocator has handed out and not had back, in MB: apart from resident memory, which also holds
// what it keeps for reuse.
double HeapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024 * 1024); }

// The peak memory of a bare SDL window with its OpenGL renderer and one frame shown, in MB; negative when it
// cannot run. A child's peak counts what it shared with this process when forked, so this must run while
// the process is still small.
double BareWindowMb() {
  std::filesystem::path tool =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "chalk_bare_window";
  pid_t child = fork();
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    execl(tool.c_str(), tool.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Draws the last frame through the device and presents it, as a window shows it: the textures it uses are
// uploaded (and drop their pixels).
void Show(chalk::Driver& driver) {
  driver.GetEngine().GetCanvas().DrawLast();
  driver.GetEngine().GetOverlay().DrawLast();
  driver.GetEngine().GetDevice().Present();
}

// Starts the game once per process and walks it into a full classroom; null when that fails.
chalk::Driver* Classroom() {
  static std::unique_ptr<chalk::Driver> driver;
  static bool tried = false;
  if (tried) return driver.get();
  tried = true;
  setenv("CHALK_BUNDLES", CHALK_BUNDLE_DIR, 1);
  chalk::DriverOptions options;
  options.game.dataDir =
      std::filesystem::temp_directory_path() / ("chalk-bench-room-" + std::to_string(::getpid()));
  std::filesystem::remove_all(options.game.dataDir);
  std::string error;
  driver = chalk::Driver::Start(options, &error);
  // The game quits (and saves) before the libraries it started tear themselves down at exit, and its data
  // folder goes with it.
  static std::filesystem::path folder = options.game.dataDir;
  std::atexit([] {
    driver.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  if (!driver || !driver->Until("Window_Start", 10).ok) {
    driver.reset();
    return nullptr;
  }
  // The player has been through every guide.
  if (chalk::GameSettings* settings = chalk::LocalDataCtrl::Instance()._GameSettings.get())
    for (const char* group : {"EnterRiddle", "Riddle", "HangUpGame", "AnswerGame", "AnswerGamePlay",
                              "ExStudent", "ExStudentPop", "TeacherOffice", "ExcavateGuide"})
      settings->Set(group, std::string("{\"GuideID\":\"") + group + "\",\"LastCompleteOrder\":2147483647}");
  // Today's sign-in is taken and the notification offer seen, so neither covers the map.
  if (chalk::SignDataRecord* sign = chalk::LocalDataCtrl::Instance()._SignRecord.get()) {
    sign->AddSignDataNow();
    sign->Save();
  }
  chalk::LocalNotificationCtrl::Instance().SetAutoPopNotifi();
  if (!driver->Wait(3).ok || !driver->Tap("Window_Start/Range").ok ||
      !driver->Until("Window_ChooseLevel", 10).ok) {
    driver.reset();
    return nullptr;
  }
  auto& documents = chalk::LocalDataCtrl::Instance();
  // Past the first levels, so the map's first guides are done with.
  for (int id = 1001; id <= 1006; ++id) documents._PlayState->PlayRiddleStates.Get(id).ClearCount = 1;
  auto& students = documents._PlayerData->studentTotal;
  students.clear();
  for (int i = 0; i < 36; ++i) students.push_back({i % 2, 2});
  documents._PlayerData->learnPoint = "1000000";
  documents._PlayerData->ClassCommitteePatrolTimeRemain = 100000;
  chalk::HangUpGame_Classroom_Ctrl::Instance()._UnlockState = true;
  // The new exceptional students' announcements come first and are closed.
  if (!driver->Wait(1).ok) return nullptr;
  for (int i = 0; i < 20 && driver->IsOpen("Pop_NewExStudentUnlock"); ++i)
    if (!driver->Wait(0.5).ok || !driver->Tap("Pop_NewExStudentUnlock/Frame/Close").ok ||
        !driver->Wait(0.6).ok)
      break;
  if (auto tap = driver->Tap("Window_ChooseLevel/Bottom/Classroom"); !tap.ok) {
    std::fprintf(stderr, "%s\n", tap.error.c_str());
    driver.reset();
    return nullptr;
  }
  if (!driver->Until("Window_HangUp", 5).ok || !driver->Wait(3).ok ||
      (driver->IsOpen("Pop_GetStudent") && !driver->Tap("Pop_GetStudent/Frame/Close").ok) ||
      !driver->Wait(1).ok) {
    driver.reset();
    return nullptr;
  }
  return driver.get();
}

void BM_GameClassroomFrame(benchmark::State& state) {
  chalk::Driver* driver = Classroom();
  if (!driver) {
    state.SkipWithError("the classroom did not open");
    return;
  }
  // The off-screen driver builds each frame's draw list without rasterising it: its batches are the draw
  // calls a window would make.
  const chalk::DrawList& list = driver->GetEngine().GetCanvas().LastDrawList();
  size_t draw_calls = 0;
  const bool dump = getenv("CHALK_BENCH_BATCHES") != nullptr;
  size_t last_size = 0;
  for (auto _ : state) {
    driver->Wait(1.0 / 60);
    draw_calls = std::max(draw_calls, list.Batches().size());
    if (dump && list.Batches().size() != last_size) {
      last_size = list.Batches().size();
      std::fprintf(stderr, "frame of %zu draw calls:", list.Batches().size());
      for (const chalk::Batch& batch : list.Batches())
        std::fprintf(stderr, " %s/%d", batch.texture ? batch.texture->Name().c_str() : "-",
                     batch.index_count / 6);
      std::fprintf(stderr, "\n");
    }
  }
  state.counters["draw_calls"] = static_cast<double>(draw_calls);
  state.counters["vertices"] = static_cast<double>(list.Vertices().size());
  state.counters["rss_mb"] = ResidentMb();
}
BENCHMARK(BM_GameClassroomFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_GameClassroomMemory(benchmark::State& state) {
  double before = ResidentMb();
  double bare = BareWindowMb();
  if (bare < 0 || before >= bare) {
    state.SkipWithError(bare < 0 ? "chalk_bare_window did not run" : "run this benchmark alone");
    return;
  }
  chalk::Driver* driver = Classroom();
  if (!driver) {
    state.SkipWithError("the classroom did not open");
    return;
  }
  for (auto _ : state) Show(*driver);
  double peak = StatusMb("VmHWM:");
  state.counters["peak_mb"] = peak;
  state.counters["rss_mb"] = ResidentMb();
  // Resident memory of its own, and pages of files mapped in place (the bundles' fonts): those are the
  // system's file cache, dropped and read again as it needs, so how many count depends on what it holds.
  state.counters["anon_mb"] = StatusMb("RssAnon:");
  state.counters["file_mb"] = StatusMb("RssFile:");
  state.counters["bare_mb"] = bare;
  state.counters["extra_mb"] = peak - bare;
  // Where it goes: the textures alive, their pixels kept on this side and what the renderer holds for them.
  chalk::Texture::Totals textures = chalk::Texture::Live();
  state.counters["textures"] = textures.textures;
  state.counters["uploaded"] = textures.uploaded;
  state.counters["pixels_mb"] = static_cast<double>(textures.cpu_bytes) / (1024 * 1024);
  state.counters["gpu_mb"] = static_cast<double>(textures.backend_bytes) / (1024 * 1024);
  state.counters["heap_mb"] = HeapInUseMb();
  if (getenv("CHALK_BENCH_TEXTURES"))
    chalk::Texture::ForEachLive([](const chalk::Texture& texture) {
      if (texture.Width() * texture.Height() >= 256 * 256)
        std::fprintf(stderr, "texture %s %dx%d pixels %zu KB%s%s\n", texture.Name().c_str(), texture.Width(),
                     texture.Height(), texture.Pixels().capacity() * 4 / 1024,
                     texture.backend ? " uploaded" : "", texture.Unloaded() ? " unloaded" : "");
    });
}
BENCHMARK(BM_GameClassroomMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GameClassroomHours(benchmark::State& state) {
  chalk::Driver* driver = Classroom();
  if (!driver) {
    state.SkipWithError("the classroom did not open");
    return;
  }
  double early = 0, late = 0, heap_early = 0, heap_late = 0;
  for (auto _ : state) {
    driver->Wait(600);
    Show(*driver);
    early = ResidentMb();
    heap_early = HeapInUseMb();
    for (int hour = 0; hour < 8; ++hour) driver->Wait(hour == 0 ? 3600 - 600 : 3600);
    Show(*driver);
    late = ResidentMb();
    heap_late = HeapInUseMb();
  }
  state.counters["rss_10min_mb"] = early;
  state.counters["rss_8h_mb"] = late;
  state.counters["growth_pct"] = early > 0 ? (late - early) / early * 100 : 0;
  state.counters["heap_10min_mb"] = heap_early;
  state.counters["heap_8h_mb"] = heap_late;
}
BENCHMARK(BM_GameClassroomHours)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
