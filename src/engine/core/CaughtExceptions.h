#pragma once
// Exceptions the engine caught and logged so that the game could go on (a hook, routine, tween, main-thread
// callable or background job that threw). Counted, so that a long unattended run or a test can tell that
// none slipped by unnoticed.

#include <atomic>
#include <cstdint>

namespace chalk {

class CaughtExceptions {
 public:
  static void Note() { count_.fetch_add(1, std::memory_order_relaxed); }
  static std::uint64_t Count() { return count_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<std::uint64_t> count_{0};
};

}  // namespace chalk
