/*
 * Advances coroutines by storing in each promise what it waits for and testing that once per Tick.
 * Start runs the first steps, each co_await records a wait through await_transform, and Tick
 * resumes the routines whose wait is over. Handle and runner share one State, which owns the
 * coroutine frame, so stopping just sets a flag and the frame lives until the last holder lets go.
 */
#include "core/routines/StepRoutine.h"

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"

namespace chalk {
namespace {
double GameTimeNow() { return Scene::Current() ? Scene::Current()->GetTime().time : 0.0; }
}  // namespace

// Returning normally from here takes the coroutine to its final suspend point, so Step then sees
// it as done.
void StepRoutine::promise_type::unhandled_exception() {
  // A routine that fails ends there; the game goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    spdlog::error("step routine failed: {}", error.what());
  } catch (...) {
    spdlog::error("step routine failed");
  }
}

std::suspend_always StepRoutine::promise_type::await_transform(WaitFrames wait) {
  kind = Kind::kFrames;
  frames_left = wait.frames < 1 ? 1 : wait.frames;
  return {};
}

std::suspend_always StepRoutine::promise_type::await_transform(WaitSeconds wait) {
  kind = Kind::kSeconds;
  // Fixed when the wait begins: at time 12, a wait of 1.5 ends at the first tick with time 13.5 or
  // later.
  until_time = GameTimeNow() + wait.seconds;
  frames_left = 1;  // never within the same frame
  return {};
}

std::suspend_always StepRoutine::promise_type::await_transform(WaitUntil wait) {
  kind = Kind::kUntil;
  condition = std::move(wait.condition);
  frames_left = 1;
  return {};
}

StepRoutine& StepRoutine::operator=(StepRoutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    // Emptying the source leaves one owner, so the frame is destroyed once.
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

StepRoutine::~StepRoutine() {
  if (handle_) handle_.destroy();
}

// Also true while the routine is waiting; false for a handle that was never started.
bool StepRoutineHandle::IsRunning() const { return state_ && !state_->stopped && !state_->done; }

void StepRoutineHandle::Stop() {
  if (state_) state_->stopped = true;
}

void StepRoutineRunner::Step(StepRoutineHandle::State& state) {
  auto handle = state.routine.handle_;
  if (!handle || handle.done()) {
    state.done = true;
    return;
  }
  state.running = true;
  handle.promise().kind = StepRoutine::promise_type::Kind::kNone;
  handle.resume();
  state.running = false;
  // The final suspend keeps the frame alive after the last step, which makes done() valid to ask
  // here.
  if (handle.done()) state.done = true;
}

StepRoutineHandle StepRoutineRunner::Start(StepRoutine routine) {
  StepRoutineHandle handle;
  handle.state_ = std::make_shared<StepRoutineHandle::State>();
  handle.state_->routine = std::move(routine);
  routines_.push_back(handle.state_);
  Step(*handle.state_);  // runs at once up to its first wait
  return handle;
}

void StepRoutineRunner::Tick() {
  // The copy also keeps the loop valid when a step starts a routine and routines_ reallocates.
  auto copy = routines_;  // routines started during the tick wait for the next one
  double now = GameTimeNow();
  for (auto& state : copy) {
    if (state->stopped || state->done) continue;
    auto& promise = state->routine.handle_.promise();
    using Kind = StepRoutine::promise_type::Kind;
    bool ready = true;
    switch (promise.kind) {
      case Kind::kFrames:
        // WaitFrames{3} counts 3 to 2, 2 to 1, 1 to 0 and resumes on the third tick.
        ready = (promise.frames_left <= 0 || --promise.frames_left <= 0);
        break;
      case Kind::kSeconds:
        ready = (promise.frames_left <= 0 || --promise.frames_left <= 0) && now >= promise.until_time;
        break;
      case Kind::kUntil:
        // The count is used up on the first tick; after that the condition alone decides, and an
        // empty condition counts as met.
        ready = (promise.frames_left <= 0 || --promise.frames_left <= 0) &&
                (!promise.condition || promise.condition());
        break;
      case Kind::kNone:
        break;
    }
    // Stopped is tested again because the condition just called may have stopped this very
    // routine.
    if (ready && !state->stopped) Step(*state);
  }
  // A routine in the middle of a step, as when that step itself calls Tick, keeps its entry until
  // a later tick.
  std::erase_if(routines_,
                [](const auto& state) { return (state->stopped || state->done) && !state->running; });
}

// Entries stay in the list, and in Count, until the next Tick removes them.
void StepRoutineRunner::StopAll() {
  for (auto& state : routines_) state->stopped = true;
}

}  // namespace chalk
