#include "engine/threads/MainThreadQueue.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/CaughtExceptions.h"

namespace chalk {

bool MainThreadQueue::Post(std::function<void()> fn) { return Post(std::stop_token{}, std::move(fn)); }

bool MainThreadQueue::Post(std::stop_token owner, std::function<void()> fn) {
  if (!fn) return false;
  {
    std::lock_guard lock(mutex_);
    if (!shutDown_) {
      items_.push_back({std::move(fn), std::move(owner)});
      return true;
    }
  }
  // Destroyed outside the lock: its captures may post or lock in their own destructors.
  fn = nullptr;
  return false;
}

std::size_t MainThreadQueue::Drain() {
  std::deque<Item> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
  std::size_t ran = 0;
  while (!batch.empty()) {
    Item item = std::move(batch.front());
    batch.pop_front();
    // Checked just before running: an owner may cancel while earlier items of the same batch run.
    if (item.owner.stop_requested()) continue;
    try {
      item.fn();
    } catch (const std::exception& e) {
      CaughtExceptions::Note();
      spdlog::error("main-thread callable failed: {}", e.what());
    } catch (...) {
      CaughtExceptions::Note();
      spdlog::error("main-thread callable failed with a non-standard exception");
    }
    ++ran;
    // Shut down from inside a callable: the rest of the batch is dropped too.
    std::lock_guard lock(mutex_);
    if (shutDown_) break;
  }
  return ran;
}

void MainThreadQueue::Shutdown() {
  std::deque<Item> dropped;
  {
    std::lock_guard lock(mutex_);
    shutDown_ = true;
    dropped.swap(items_);
  }
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace chalk
