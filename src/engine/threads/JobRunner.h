// Background work on a small pool of at most 8 workers. Each job gets a stop token, set when its handle or
// its owner cancels it or when the runner shuts down.
//
// Quitting never waits for the network. Shutdown stops every job, drops those not started, then waits a short
// grace period; a worker still inside a job after that (a call that ignores its token, say a blocking read)
// is detached rather than joined. That is safe because a worker touches nothing of the runner but a block
// shared with it by shared_ptr, and a job must own its data the same way (capture shared_ptrs, never `this`
// or references to stack objects). A straggler therefore finishes its call on memory that is still alive,
// sees the stop and ends. Jobs should also not touch process-wide objects after their blocking call returns
// stopped, so that the process may exit under them.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace chalk {

class JobRunner {
 public:
  static constexpr int kMaxWorkers = 8;
  using Job = std::function<void(std::stop_token)>;

  // A view of one submitted job; copies share it. An empty handle reports a cancelled job.
  class Handle {
   public:
    Handle() = default;
    // A job not yet started never runs; a running one sees its token stop.
    void Cancel() const;
    bool Done() const;       // ran to its end, or threw
    bool Cancelled() const;  // cancelled before it started, or never accepted

   private:
    friend class JobRunner;
    struct State;
    explicit Handle(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  // The count is clamped to 1..kMaxWorkers; the default leaves a core to the main thread.
  explicit JobRunner(int workers = DefaultWorkers());
  ~JobRunner();  // Shutdown() with the default grace
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  static int DefaultWorkers();

  // Thread-safe. Jobs start in submission order. With an owner token, the job is cancelled when the owner is.
  // After shutdown the job is refused: the handle reads cancelled and the job is destroyed unrun.
  Handle Submit(Job job, std::stop_token owner = {});

  // Cancels everything and joins the workers that leave within `grace`; returns how many were left running
  // (detached, see above). Later calls return 0 at once.
  std::size_t Shutdown(std::chrono::milliseconds grace = std::chrono::milliseconds(250));

  int Workers() const { return static_cast<int>(threads_.size()); }

 private:
  struct Shared;
  static void WorkerLoop(std::shared_ptr<Shared> shared, std::size_t index);

  std::shared_ptr<Shared> shared_;
  std::vector<std::thread> threads_;
  bool shutDown_ = false;
};

}  // namespace chalk
