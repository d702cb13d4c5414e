/*
 * Drives coroutine routines from the scene's stages. A routine awaiting another is linked to it
 * through their promises, and only the innermost one holds the wait that counts: Pass finds it
 * with Leaf, tests it with Ready and carries the chain on with Resume. Start runs a routine to its
 * first wait before it returns. Stopping only marks a task and drops its id; Sweep destroys the
 * frames at the end of a pass. Waits are armed against the scene's clocks, its frame number and
 * the runner's count of fixed steps.
 */
#include "engine/routine/RoutineRunner.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"

namespace chalk {

RoutineRunner* RoutineRunner::instance_ = nullptr;

namespace {
// Unique across runners, so a handle from an earlier scene never matches.
uint64_t g_next_routine_id = 1;
// Forgives rounding in summed times: with a deadline of 0.5, a clock at 0.4999995 counts as there
// instead of costing another frame.
constexpr double kTimeSlack = 1e-6;

Routine::Handle Leaf(Routine::Handle handle) {
  while (handle.promise().child) handle = handle.promise().child;
  return handle;
}
}  // namespace

// --- awaiting

bool Routine::await_suspend(Handle parent) {
  handle_.promise().parent = parent;
  parent.promise().child = handle_;
  parent.promise().wait = RoutineWait{WaitKind::kChild};
  handle_.resume();  // the child runs to its first wait now
  // False lets the parent go on without suspending when the child ended without a wait.
  return !handle_.done();
}

void Routine::await_resume() {
  if (!handle_) return;
  // Unlinks the finished child, or Leaf would keep stopping at it instead of at the parent.
  if (handle_.promise().parent) handle_.promise().parent.promise().child = {};
  // Taken out of the child, so the error is thrown once, inside the awaiting routine, which may
  // catch it.
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
}

bool WaitAwaiter::await_ready() {
  switch (wait.kind) {
    case WaitKind::kUntil:
      return wait.predicate();
    case WaitKind::kWhile:
      return !wait.predicate();
    case WaitKind::kTween:
      return !wait.tween.IsActive() || wait.tween.IsComplete();
    default:
      return false;
  }
}

void WaitAwaiter::await_suspend(Routine::Handle routine) {
  RoutineRunner::Get().Arm(wait);
  routine.promise().wait = std::move(wait);
}

WaitAwaiter NextFrame() { return {RoutineWait{WaitKind::kNextFrame}}; }
WaitAwaiter EndOfFrame() { return {RoutineWait{WaitKind::kEndOfFrame}}; }
WaitAwaiter FixedStep() { return {RoutineWait{WaitKind::kFixedStep}}; }
WaitAwaiter Seconds(float seconds) { return {RoutineWait{WaitKind::kSeconds, seconds}}; }
WaitAwaiter RealSeconds(float seconds) { return {RoutineWait{WaitKind::kRealSeconds, seconds}}; }
WaitAwaiter Until(Delegate<bool()> condition) {
  return {RoutineWait{WaitKind::kUntil, 0, std::move(condition)}};
}
WaitAwaiter While(Delegate<bool()> condition) {
  return {RoutineWait{WaitKind::kWhile, 0, std::move(condition)}};
}
WaitAwaiter operator co_await(Tween tween) { return {RoutineWait{WaitKind::kTween, 0, {}, tween}}; }

// --- handles and free calls

bool RoutineHandle::IsRunning() const {
  RoutineRunner* runner = RoutineRunner::Instance();
  return runner && runner->IsRunning(*this);
}
void RoutineHandle::Stop() const {
  if (RoutineRunner* runner = RoutineRunner::Instance()) runner->Stop(*this);
}
RoutineHandle StartRoutine(Component* owner, Routine routine) {
  return RoutineRunner::Get().Start(owner, std::move(routine));
}
void StopAllRoutines(const Component* owner) {
  if (RoutineRunner* runner = RoutineRunner::Instance()) runner->StopAll(owner);
}

// --- the runner

RoutineRunner::~RoutineRunner() {
  if (instance_ == this) instance_ = nullptr;
}

RoutineRunner& RoutineRunner::Install(Scene& scene) {
  if (instance_ && instance_->scene_ == &scene) return *instance_;
  // The scene's steps own the runner, so both go together.
  auto runner = std::make_shared<RoutineRunner>();
  runner->scene_ = &scene;
  instance_ = runner.get();
  scene.AddStage(Stage::kRoutines, [runner] { runner->Pass(Stage::kRoutines); });
  scene.AddStage(Stage::kFixedStep, [runner] {
    // Counted before the pass: a wait armed at count 4 sees 5 > 4 and resumes, and one armed
    // during this pass records 5 and waits for the next step.
    ++runner->fixed_count_;
    runner->in_fixed_step_ = true;
    runner->Pass(Stage::kFixedStep);
    runner->in_fixed_step_ = false;
  });
  scene.AddStage(Stage::kEndOfFrame, [runner] {
    runner->in_end_of_frame_ = true;
    runner->Pass(Stage::kEndOfFrame);
    runner->in_end_of_frame_ = false;
  });
  scene.AddDeactivationListener([runner](Component* component) { runner->StopAll(component); });
  return *runner;
}

RoutineRunner& RoutineRunner::Get() {
  if (instance_) return *instance_;
  Scene* scene = Scene::Current();
  if (!scene) throw std::logic_error("no scene: create a chalk::Scene before starting routines");
  return Install(*scene);
}

void RoutineRunner::Arm(RoutineWait& wait) const {
  const Time& time = scene_->GetTime();
  // Frame-bound waits last at least until the next frame, so Seconds(0) begun in frame 10 ends in
  // frame 11.
  wait.ready_frame = time.frame + 1;
  // An end-of-frame wait begun in frame 10 before the end-of-frame pass ends in frame 10; begun
  // inside that pass, it ends in frame 11.
  if (wait.kind == WaitKind::kEndOfFrame && !in_end_of_frame_) wait.ready_frame = time.frame;
  wait.fixed_count = fixed_count_;
  wait.deadline = time.time + wait.seconds;
  wait.real_deadline = time.realtime + wait.seconds;
  if (wait.kind == WaitKind::kRealSeconds) wait.deadline = time.unscaled_time + wait.seconds;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
  if (!routine.GetHandle() || routine.GetHandle().done()) return {};
  if (owner) {
    Node* node = owner->GetNode();
    if (!owner->IsAlive() || !node || !node->ActiveInHierarchy() || node->IsDestroying()) {
      spdlog::warn("a routine cannot start on {} of {}: its node is not active", owner->TypeName(),
                   node ? node->Path() : std::string("?"));
      return {};
    }
  }
  auto task = std::make_unique<Task>();
  task->id = g_next_routine_id++;
  task->has_owner = owner != nullptr;
  task->owner = owner;
  task->owner_token = owner ? owner->Life().get() : nullptr;
  task->routine = std::move(routine);
  Task* raw = task.get();
  tasks_.push_back(std::move(task));
  by_id_.emplace(raw->id, raw);
  RoutineHandle handle(raw->id);
  // The routine may start others and grow tasks_; raw stays good because the vector holds pointers
  // and the Task itself does not move.
  Resume(*raw);
  return handle;
}

// Only marks the task: the routine may be the one running now, and its frame must not be destroyed
// under it.
void RoutineRunner::StopTask(Task& task) {
  if (task.stopped) return;
  task.stopped = true;
  by_id_.erase(task.id);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  auto found = by_id_.find(handle.id_);
  if (found != by_id_.end()) StopTask(*found->second);
}

void RoutineRunner::StopAll(const Component* owner) {
  if (!owner || by_id_.empty()) return;
  const void* token = owner->Life().get();
  for (auto& task : tasks_)
    if (task->owner_token == token) StopTask(*task);
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) const { return by_id_.count(handle.id_) != 0; }

bool RoutineRunner::OwnerLive(const Task& task) const {
  // has_owner tells a routine started without an owner from one whose owner is gone; the Ref alone
  // could not.
  if (!task.has_owner) return true;
  Component* owner = task.owner.Get();
  Node* node = owner ? owner->GetNode() : nullptr;
  return node && node->ActiveInHierarchy() && !node->IsDestroying();
}

void RoutineRunner::Report(const Task& task, std::exception_ptr error) const {
  auto rethrow = [&error] { std::rethrow_exception(error); };
  if (Component* owner = task.owner.Get())
    Scene::Guard(owner, "routine", rethrow);
  else
    Scene::GuardNode(nullptr, "routine", rethrow);
}

// Resumes the innermost routine, then climbs: if A awaits B and B ends, B is still the leaf and
// done, so A is resumed in the same call and its await_resume unlinks B. The loop ends at a
// routine that waits, at a stop, or when the outermost routine is done.
void RoutineRunner::Resume(Task& task) {
  Routine::Handle step = Leaf(task.routine.GetHandle());
  for (;;) {
    step.resume();
    // The routine may have stopped itself or its owner's routines while it ran.
    if (task.stopped) return;
    Routine::Handle leaf = Leaf(task.routine.GetHandle());
    if (!leaf.done()) return;  // waiting
    Routine::Handle parent = leaf.promise().parent;
    if (!parent) {
      // Stopped before the report, so the routine no longer counts as running when the error is
      // handled.
      StopTask(task);  // finished
      if (auto error = std::exchange(leaf.promise().error, nullptr)) Report(task, error);
      return;
    }
    step = parent;  // a child ended: the routine awaiting it goes on at once
  }
}

bool RoutineRunner::Ready(Task& task, RoutineWait& wait, Stage stage) {
  const Time& time = scene_->GetTime();
  // A predicate that throws ends its routine, and the error is reported as if the routine had
  // thrown it.
  auto check = [&](bool want) {
    try {
      return wait.predicate() == want;
    } catch (...) {
      Report(task, std::current_exception());
      StopTask(task);
      return false;
    }
  };
  switch (wait.kind) {
    case WaitKind::kNextFrame:
      return stage == Stage::kRoutines && time.frame >= wait.ready_frame;
    case WaitKind::kEndOfFrame:
      return stage == Stage::kEndOfFrame && time.frame >= wait.ready_frame;
    case WaitKind::kFixedStep:
      return stage == Stage::kFixedStep && fixed_count_ > wait.fixed_count;
    case WaitKind::kSeconds:
      return stage == Stage::kRoutines && time.frame >= wait.ready_frame &&
             time.time + kTimeSlack >= wait.deadline;
    case WaitKind::kRealSeconds:
      return stage == Stage::kRoutines && time.frame >= wait.ready_frame &&
             (time.unscaled_time + kTimeSlack >= wait.deadline || time.realtime >= wait.real_deadline);
    case WaitKind::kUntil:
      return stage == Stage::kRoutines && time.frame >= wait.ready_frame && check(true);
    case WaitKind::kWhile:
      return stage == Stage::kRoutines && time.frame >= wait.ready_frame && check(false);
    // A tween that is no longer active ends the wait too, or the routine would hang on it.
    case WaitKind::kTween:
      return stage == Stage::kRoutines && time.frame >= wait.ready_frame &&
             (!wait.tween.IsActive() || wait.tween.IsComplete());
    // A parent waiting for its child is carried on by Resume, not by a pass.
    case WaitKind::kNone:
    case WaitKind::kChild:
      return false;
  }
  return false;
}

void RoutineRunner::Pass(Stage stage) {
  size_t count = tasks_.size();  // routines started during the pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    // The reference survives a growing tasks_, and Sweep alone removes entries, so the index stays
    // valid through the loop.
    Task& task = *tasks_[i];
    if (task.stopped) continue;
    if (!OwnerLive(task)) {
      StopTask(task);
      continue;
    }
    RoutineWait& wait = Leaf(task.routine.GetHandle()).promise().wait;
    // Testing a predicate runs game code that may stop this very task, hence the second look at
    // stopped.
    if (Ready(task, wait, stage) && !task.stopped) Resume(task);
  }
  Sweep();
}

void RoutineRunner::Sweep() {
  // Frames are destroyed outside the list: their locals' destructors may start or stop routines.
  std::vector<std::unique_ptr<Task>> done;
  for (auto& task : tasks_)
    if (task->stopped) done.push_back(std::move(task));
  if (done.empty()) return;
  std::erase(tasks_, nullptr);
  done.clear();
}

}  // namespace chalk
