#pragma once
// The game's step routines: C++20 coroutines that run some steps, wait and go on, advanced once a frame by a
// StepRoutineRunner. A routine runs at once up to its first wait when it is started.
//
//   StepRoutine GameManager::SchedulePop_SaveError() {
//     co_await WaitUntil{[] { return GameManager::IsGameStart; }};
//     ...
//   }
//
// Waits: WaitFrames{n} (n frames, at least one), WaitSeconds{s} (scaled game time; 0 still waits a frame),
// WaitUntil{condition} (checked once a frame, first on the next frame).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace chalk {

struct WaitFrames {
  int frames = 1;
};
struct WaitSeconds {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};

class StepRoutine {
 public:
  struct promise_type {
    enum class Kind { kNone, kFrames, kSeconds, kUntil };
    Kind kind = Kind::kNone;
    int frames_left = 0;  // ticks to wait; a tick is one frame
    double until_time = 0;
    std::function<bool()> condition;

    StepRoutine get_return_object() {
      return StepRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    std::suspend_always await_transform(WaitFrames wait);
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(WaitUntil wait);
  };

  StepRoutine() = default;
  StepRoutine(StepRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  StepRoutine& operator=(StepRoutine&& other) noexcept;
  StepRoutine(const StepRoutine&) = delete;
  ~StepRoutine();

  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend class StepRoutineRunner;
  explicit StepRoutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

// A started routine. Stop() ends it before its next step (a routine may stop itself).
class StepRoutineHandle {
 public:
  bool IsRunning() const;
  void Stop();

 private:
  friend class StepRoutineRunner;
  struct State {
    StepRoutine routine;
    bool stopped = false;
    bool done = false;
    bool running = false;
  };
  std::shared_ptr<State> state_;
};

// Runs routines; its owner calls Tick once a frame.
class StepRoutineRunner {
 public:
  StepRoutineHandle Start(StepRoutine routine);
  void Tick();
  void StopAll();
  size_t Count() const { return routines_.size(); }

 private:
  static void Step(StepRoutineHandle::State& state);
  std::vector<std::shared_ptr<StepRoutineHandle::State>> routines_;
};

}  // namespace chalk
