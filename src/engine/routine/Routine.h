#pragma once
// Routines: C++20 coroutines run by the scene, written as member functions that take their arguments by
// value.
//
//   Routine Board::CountDown(int seconds) {
//     for (; seconds > 0; --seconds) { label_->SetText(std::to_string(seconds)); co_await Seconds(1); }
//     co_await tweens::ScaleTo(label_, 0.0f, 0.2f);   // until the tween completes or dies
//     co_await Flash(3);                               // another routine, run as a child
//   }
//   countdown_ = StartRoutine(this, CountDown(3));
//
// A routine runs at once, inside StartRoutine, up to its first wait. Later steps run in Stage::kRoutines
// (next frame, seconds, until, while, tween), Stage::kEndOfFrame and after fixed steps. Frame waits resume in
// a later frame than the one they were made in; code between two frames counts as the start of the next one.
// A routine stops when its owner's node leaves the active hierarchy or the owner is destroyed; a routine that
// stops itself runs on to its next wait and no further. An exception that leaves it is logged with the node's
// path.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/tween/Tween.h"

namespace chalk {

class Component;

enum class WaitKind : uint8_t {
  kNone,
  kNextFrame,
  kEndOfFrame,
  kFixedStep,
  kSeconds,
  kRealSeconds,
  kUntil,
  kWhile,
  kTween,
  kChild
};

struct RoutineWait {
  WaitKind kind = WaitKind::kNone;
  float seconds = 0;
  Delegate<bool()> predicate;
  Tween tween;
  // Filled when the wait begins.
  int64_t ready_frame = 0;
  int64_t fixed_count = 0;
  double deadline = 0;
  double real_deadline = 0;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Handle child;   // the routine this one awaits
    Handle parent;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle GetHandle() const { return handle_; }

  // co_await on a routine runs it as a child: it starts at once and the awaiting routine goes on when it
  // ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  bool await_suspend(Handle parent);
  void await_resume();

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What co_await on a wait does.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready();
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
// Later in this frame, after drawing (or the next frame's end when already there).
WaitAwaiter EndOfFrame();
// After the next fixed step.
WaitAwaiter FixedStep();
// Scaled seconds; zero still waits for the next frame.
WaitAwaiter Seconds(float seconds);
// Seconds that ignore the time scale: frame time, or the host's real clock when that runs ahead (suspend).
WaitAwaiter RealSeconds(float seconds);
// Goes on at once when the condition already holds; otherwise checks it once a frame.
WaitAwaiter Until(Delegate<bool()> condition);
WaitAwaiter While(Delegate<bool()> condition);
template <class F>
requires(!std::is_convertible_v<F, Delegate<bool()>>) WaitAwaiter Until(F condition) {
  return Until(Delegate<bool()>::Lambda(std::move(condition)));
}
template <class F>
requires(!std::is_convertible_v<F, Delegate<bool()>>) WaitAwaiter While(F condition) {
  return While(Delegate<bool()>::Lambda(std::move(condition)));
}
// co_await on a tween waits until it completes or is killed.
WaitAwaiter operator co_await(Tween tween);

// A started routine. Copies refer to the same routine; a handle of a finished or stopped one is inert.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop() const;
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// Starts the routine for an owner (null: a routine of the scene, stopped only by hand). An owner whose node
// is not active in the hierarchy starts nothing (a warning).
RoutineHandle StartRoutine(Component* owner, Routine routine);
void StopAllRoutines(const Component* owner);

}  // namespace chalk
