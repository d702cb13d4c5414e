#pragma once
// Runs the scene's routines in Stage::kRoutines, after fixed steps and in Stage::kEndOfFrame, and stops a
// component's routines when its node is hidden or it is destroyed. Installed once per scene by the host; the
// routine calls install it on the current scene when nobody did.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace chalk {

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  static RoutineRunner& Install(Scene& scene);
  static RoutineRunner& Get();
  static RoutineRunner* Instance() { return instance_; }

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  bool IsRunning(const RoutineHandle& handle) const;
  // Routines started and not yet finished or stopped.

  // Fills in when a wait that begins now is over.
  void Arm(RoutineWait& wait) const;

 private:
  struct Task {
    uint64_t id = 0;
    bool has_owner = false;
    Ref<Component> owner;
    const void* owner_token = nullptr;
    Routine routine;
    bool stopped = false;
  };

  void Pass(Stage stage);
  bool Ready(Task& task, RoutineWait& wait, Stage stage);
  void Resume(Task& task);
  bool OwnerLive(const Task& task) const;
  void Report(const Task& task, std::exception_ptr error) const;
  void StopTask(Task& task);
  void Sweep();

  static RoutineRunner* instance_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Task>> tasks_;
  std::unordered_map<uint64_t, Task*> by_id_;
  int64_t fixed_count_ = 0;
  bool in_fixed_step_ = false;
  bool in_end_of_frame_ = false;
};

}  // namespace chalk
