// The whole game's classroom frame: 36 students, every collector out and the committee on patrol, stepped by
// the off-screen driver (rules, animation, layout, vertices and the hand-over to the renderer). Compare it
// with BM_QuadFloor; memory against BareSdlWindow is read with /usr/bin/time -v on each filter alone.
//   SDL_VIDEODRIVER=offscreen build/release/bin/chalk_bench --benchmark_filter='GameClassroom|QuadFloor'
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Driver.h"
#include "core/saves/GameSettings.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/PlayState.h"
#include "core/saves/PlayerData.h"
#include "engine/app/Engine.h"
#include "engine/render/RenderDevice.h"
#include "school/classroom/HangUpGame_Classroom_Ctrl.h"

namespace {

// Resident memory of this process, in MB.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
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
  if (!driver || !driver->Until("Window_Start", 10).ok) {
    driver.reset();
    return nullptr;
  }
  // The player has been through every guide.
  if (chalk::GameSettings* settings = chalk::LocalDataCtrl::Instance()._GameSettings.get())
    for (const char* group : {"EnterRiddle", "Riddle", "HangUpGame", "AnswerGame", "AnswerGamePlay",
                              "ExStudent", "ExStudentPop", "TeacherOffice", "ExcavateGuide"})
      settings->Set(group, std::string("{\"GuideID\":\"") + group + "\",\"LastCompleteOrder\":2147483647}");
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
  int draw_calls = 0;
  for (auto _ : state) {
    driver->Wait(1.0 / 60);
    draw_calls = std::max(draw_calls, driver->GetEngine().GetDevice().LastFrame().draw_calls);
  }
  state.counters["draw_calls"] = draw_calls;
  state.counters["vertices"] = driver->GetEngine().GetDevice().LastFrame().vertices;
  state.counters["rss_mb"] = ResidentMb();
}
BENCHMARK(BM_GameClassroomFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
