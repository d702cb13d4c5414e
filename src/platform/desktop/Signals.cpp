#include "platform/desktop/Signals.h"

#include <atomic>
#include <csignal>

namespace chalk::platform {

namespace {

// Lock-free, hence safe to store from a signal handler.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnQuitSignal(int) { quitRequested.store(true, std::memory_order_relaxed); }

}  // namespace

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls keep the network and file code free of surprise EINTR; one-shot as said above.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitRequested() { return quitRequested.load(std::memory_order_relaxed); }

void RequestQuit() { quitRequested.store(true, std::memory_order_relaxed); }

}  // namespace chalk::platform
