/*
 * Runs submitted jobs on a fixed set of worker threads fed from one queue. Submit wraps a job in a
 * shared State and queues it; a worker claims it by moving its phase from Pending to Running, runs
 * it unlocked and marks it Done. The queue, the running set and the exit flags live in Shared
 * under its mutex, while the phase is atomic so that handles can read it without the lock.
 */
#include "engine/threads/JobRunner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <set>

#include <spdlog/spdlog.h>

#include "engine/core/CaughtExceptions.h"

namespace chalk {

namespace {

enum class Phase { Pending, Running, Done, Cancelled };

// Stops a job's own source when its owner stops.
struct ForwardStop {
  std::stop_source target;
  void operator()() const { target.request_stop(); }
};

}  // namespace

struct JobRunner::Handle::State {
  Job job;
  std::stop_source stop;
  std::atomic<Phase> phase{Phase::Pending};
  std::optional<std::stop_callback<ForwardStop>> ownerLink;
};

struct JobRunner::Shared {
  std::mutex mutex;
  std::condition_variable wake;    // work arrived or stopping
  std::condition_variable exited;  // a worker left its loop
  std::deque<std::shared_ptr<Handle::State>> pending;
  std::set<std::shared_ptr<Handle::State>> running;
  std::vector<bool> finished;  // per worker, set as it leaves its loop
  bool stopping = false;
};

void JobRunner::Handle::Cancel() const {
  if (!state_) return;
  state_->stop.request_stop();
  Phase expected = Phase::Pending;
  // Succeeds from Pending alone, so a running job keeps its phase and later reads done. The worker
  // claims jobs with the same kind of exchange, so just one side wins a race over a queued job.
  state_->phase.compare_exchange_strong(expected, Phase::Cancelled);
}

bool JobRunner::Handle::Done() const { return state_ && state_->phase.load() == Phase::Done; }

bool JobRunner::Handle::Cancelled() const { return !state_ || state_->phase.load() == Phase::Cancelled; }

int JobRunner::DefaultWorkers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // An unknown core count is reported as 0, which gives -1 here and is raised to 1; 4 cores give 3
  // workers, 16 give 8.
  return std::clamp(cores - 1, 1, kMaxWorkers);
}

JobRunner::JobRunner(int workers) : shared_(std::make_shared<Shared>()) {
  const int count = std::clamp(workers, 1, kMaxWorkers);
  // Sized before the first thread starts, because a worker writes its own slot on leaving.
  shared_->finished.assign(static_cast<std::size_t>(count), false);
  threads_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) threads_.emplace_back(WorkerLoop, shared_, static_cast<std::size_t>(i));
}

JobRunner::~JobRunner() { Shutdown(); }

JobRunner::Handle JobRunner::Submit(Job job, std::stop_token owner) {
  auto state = std::make_shared<Handle::State>();
  state->job = std::move(job);
  // If the owner has already stopped, constructing the callback runs it at once, which is what the
  // next check sees.
  if (owner.stop_possible()) state->ownerLink.emplace(owner, ForwardStop{state->stop});
  Handle handle(state);
  if (state->stop.stop_requested()) handle.Cancel();  // the owner had already stopped
  {
    std::lock_guard lock(shared_->mutex);
    // Tested under the lock that Shutdown takes to set `stopping`, so a job cannot slip into the
    // queue after Shutdown has emptied it.
    if (!shared_->stopping && !handle.Cancelled()) {
      shared_->pending.push_back(state);
      shared_->wake.notify_one();
      return handle;
    }
  }
  handle.Cancel();
  state->job = nullptr;
  return handle;
}

void JobRunner::WorkerLoop(std::shared_ptr<Shared> shared, std::size_t index) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    shared->wake.wait(lock, [&] { return shared->stopping || !shared->pending.empty(); });
    if (shared->stopping) break;
    std::shared_ptr<Handle::State> state = std::move(shared->pending.front());
    shared->pending.pop_front();
    Phase expected = Phase::Pending;
    if (!state->phase.compare_exchange_strong(expected, Phase::Running)) continue;  // cancelled while queued
    shared->running.insert(state);
    lock.unlock();
    try {
      state->job(state->stop.get_token());
    } catch (const std::exception& e) {
      CaughtExceptions::Note();
      spdlog::error("background job failed: {}", e.what());
    } catch (...) {
      CaughtExceptions::Note();
      spdlog::error("background job failed with a non-standard exception");
    }
    // The job's captures go here, on its worker, before the handle reads done.
    state->job = nullptr;
    // Unhooks the owner once the job is over; destroying the callback waits for one that is
    // executing on another thread.
    state->ownerLink.reset();
    state->phase.store(Phase::Done);
    lock.lock();
    shared->running.erase(state);
  }
  shared->finished[index] = true;
  shared->exited.notify_all();
}

std::size_t JobRunner::Shutdown(std::chrono::milliseconds grace) {
  if (shutDown_) return 0;
  shutDown_ = true;
  std::deque<std::shared_ptr<Handle::State>> dropped;
  std::vector<bool> finished;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    // Taken out under the lock but destroyed after it is released, so the destructors of the jobs'
    // captures do not run with the mutex held.
    dropped.swap(shared_->pending);
    for (const auto& state : shared_->running) state->stop.request_stop();
    shared_->wake.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + grace;
    shared_->exited.wait_until(lock, deadline, [&] {
      return std::all_of(shared_->finished.begin(), shared_->finished.end(), [](bool f) { return f; });
    });
    // A snapshot: a worker that leaves just after it is still detached and counted as a straggler.
    finished = shared_->finished;
  }
  for (const auto& state : dropped) {
    Handle(state).Cancel();
    state->job = nullptr;
  }
  std::size_t stragglers = 0;
  for (std::size_t i = 0; i < threads_.size(); ++i) {
    if (finished[i]) {
      threads_[i].join();  // it has left its loop; only its return remains
    } else {
      threads_[i].detach();  // holds `shared_` and its job's own data, both kept alive by shared_ptr
      ++stragglers;
    }
  }
  if (stragglers > 0)
    spdlog::warn("quit left {} background job(s) still blocked; not waiting for them", stragglers);
  return stragglers;
}

}  // namespace chalk
