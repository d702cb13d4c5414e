// Callables posted from any thread and run on the main thread when the engine drains the queue, once a frame,
// before input. A post may be tied to an owner's stop token: it is dropped, never run, once that owner
// cancels.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>

namespace chalk {

class MainThreadQueue {
 public:
  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Thread-safe. False once the queue is shut down: the callable is then destroyed unrun, on the caller's
  // thread.
  bool Post(std::function<void()> fn);
  bool Post(std::stop_token owner, std::function<void()> fn);

  // Main thread only. Runs, in post order, what was queued when the call began; posts made meanwhile wait for
  // the next drain, so a callable that posts again cannot stall the frame. An exception leaving a callable is
  // logged and the rest still run. Returns the number run.
  std::size_t Drain();

  // Drops everything queued (destroyed on this thread) and refuses later posts.
  void Shutdown();

  std::size_t Pending() const;

 private:
  struct Item {
    std::function<void()> fn;
    std::stop_token owner;  // default-constructed: never stops
  };

  mutable std::mutex mutex_;
  std::deque<Item> items_;
  bool shutDown_ = false;
};

}  // namespace chalk
