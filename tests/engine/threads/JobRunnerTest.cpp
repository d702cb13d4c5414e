/*
 * Exercises a pool of worker threads: the limits on its size, cancelling through handles and owner
 * tokens, a shutdown bounded in time, and survival of a throwing job. Jobs run on other threads,
 * so the tests use latches to be sure a job has started before stopping it, and poll with
 * Eventually() for its results. Jobs that capture locals by reference must be finished or dropped
 * before the test returns, because those locals are declared after the runner and so are destroyed
 * before it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "support/LogGuard.h"

#include "engine/core/CaughtExceptions.h"
#include "engine/threads/JobRunner.h"
#include "engine/threads/OwnerToken.h"

namespace chalk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounded polling for something another thread does.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = 5000ms) {
  const auto deadline = Clock::now() + limit;
  // The condition is tested before the clock, so one that already holds succeeds whatever the
  // limit is.
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Waits until the token stops; how a well-behaved job waits on anything.
void WaitForStop(std::stop_token stop) {
  std::mutex mutex;
  std::condition_variable_any cv;
  std::unique_lock lock(mutex);
  // Nobody notifies this condition variable and the predicate stays false, so only a stop request
  // ends the wait. The overload taking a stop token exists on condition_variable_any, not on
  // condition_variable.
  cv.wait(lock, stop, [] { return false; });
}

TEST(JobRunner, RunsEveryJobOnAtMostEightWorkers) {
  EXPECT_EQ(JobRunner(100).Workers(), JobRunner::kMaxWorkers);
  EXPECT_EQ(JobRunner(0).Workers(), 1);

  JobRunner runner(4);
  std::atomic<int> count{0};
  std::vector<JobRunner::Handle> handles;
  for (int i = 0; i < 200; ++i) handles.push_back(runner.Submit([&](std::stop_token) { ++count; }));
  ASSERT_TRUE(Eventually([&] { return count.load() == 200; }));
  // The count reaches 200 inside the last job, a moment before its handle may report Done(), hence
  // a second poll.
  ASSERT_TRUE(Eventually([&] { return handles.back().Done(); }));
  EXPECT_EQ(runner.Shutdown(), 0u);
}

TEST(JobRunner, CancelStopsRunningJobsAndDropsWaitingOnes) {
  JobRunner runner(1);
  std::latch started(1);
  std::atomic<bool> sawStop{false}, laterRan{false};
  auto running = runner.Submit([&](std::stop_token stop) {
    started.count_down();
    WaitForStop(stop);
    sawStop = true;
  });
  auto waiting = runner.Submit([&](std::stop_token) { laterRan = true; });
  // Without this wait the cancel below could reach the first job while it is still queued, and it
  // would then count as cancelled rather than done.
  started.wait();
  waiting.Cancel();
  EXPECT_TRUE(waiting.Cancelled());
  running.Cancel();
  ASSERT_TRUE(Eventually([&] { return running.Done(); }));
  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(running.Cancelled());  // it had started: it is done, not cancelled

  // A job submitted after the cancelled one still runs, so the worker skipped it rather than stalling.
  std::atomic<bool> lastRan{false};
  runner.Submit([&](std::stop_token) { lastRan = true; });
  ASSERT_TRUE(Eventually([&] { return lastRan.load(); }));
  EXPECT_FALSE(laterRan);
}

TEST(JobRunner, OwnerTokenCancelsItsJobs) {
  JobRunner runner(2);
  auto owner = std::make_unique<OwnerToken>();
  std::latch started(1);
  auto job = runner.Submit(
      [&](std::stop_token stop) {
        started.count_down();
        WaitForStop(stop);
      },
      owner->Token());
  started.wait();
  // The job watches only the stop token it was handed, so its end shows that destroying the owner
  // reaches that token.
  owner.reset();  // the owner goes away
  ASSERT_TRUE(Eventually([&] { return job.Done(); }));

  OwnerToken stopped;
  stopped.Cancel();
  std::atomic<bool> ran{false};
  auto refused = runner.Submit([&](std::stop_token) { ran = true; }, stopped.Token());
  EXPECT_TRUE(refused.Cancelled());
  runner.Shutdown();
  EXPECT_FALSE(ran);
}

TEST(JobRunner, ShutdownStopsCooperativeJobsAtOnce) {
  JobRunner runner(3);
  std::latch started(3);
  std::atomic<int> stopped{0};
  for (int i = 0; i < 3; ++i) {
    runner.Submit([&](std::stop_token stop) {
      started.count_down();
      WaitForStop(stop);
      ++stopped;
    });
  }
  std::atomic<bool> queuedRan{false};
  auto queued = runner.Submit([&](std::stop_token) { queuedRan = true; });
  // All three workers are now held by waiting jobs, so the fourth job can only be in the queue
  // when the shutdown begins.
  started.wait();
  const auto begin = Clock::now();
  EXPECT_EQ(runner.Shutdown(5000ms), 0u);
  EXPECT_LT(Clock::now() - begin, 2000ms);
  EXPECT_EQ(stopped.load(), 3);
  EXPECT_TRUE(queued.Cancelled());
  EXPECT_FALSE(queuedRan);
  EXPECT_TRUE(runner.Submit([](std::stop_token) {}).Cancelled());
}

// A job stuck in a call that ignores its token (here a read on a pipe nobody writes, as a stalled network
// read would be) does not hold up the quit; it ends later on data it owns.
TEST(JobRunner, ShutdownDoesNotWaitForABlockedJob) {
  chalk::test::ExpectLog("still blocked; not waiting for them");
  struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
      ::close(fds[0]);
      ::close(fds[1]);
    }
  };
  // The job outlives the runner, so it shares ownership of all it touches instead of referring to
  // locals of the test.
  auto pipe = std::make_shared<Pipe>();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto started = std::make_shared<std::latch>(1);

  auto runner = std::make_unique<JobRunner>(2);
  runner->Submit([pipe, finished, started](std::stop_token) {
    started->count_down();
    char byte;
    // The read blocks because the pipe is empty while its write end is still open; closing that
    // end would make it return 0.
    [[maybe_unused]] auto got = ::read(pipe->fds[0], &byte, 1);
    finished->store(true);
  });
  started->wait();

  const auto begin = Clock::now();
  EXPECT_EQ(runner->Shutdown(100ms), 1u);
  runner.reset();
  EXPECT_LT(Clock::now() - begin, 1000ms);
  EXPECT_FALSE(finished->load());

  // One byte releases the read, and the poll then lets the left-over thread finish its work before
  // the test ends.
  ASSERT_EQ(::write(pipe->fds[1], "x", 1), 1);
  EXPECT_TRUE(Eventually([&] { return finished->load(); }));
}

TEST(JobRunner, AThrowingJobDoesNotKillItsWorker) {
  chalk::test::ExpectLog("background job failed: boom");
  JobRunner runner(1);
  const auto caught = CaughtExceptions::Count();
  runner.Submit([](std::stop_token) { throw std::runtime_error("boom"); });
  std::atomic<bool> ran{false};
  runner.Submit([&](std::stop_token) { ran = true; });
  // With a single worker, the second job can run only if the throw did not end that thread.
  EXPECT_TRUE(Eventually([&] { return ran.load(); }));
  EXPECT_EQ(CaughtExceptions::Count(), caught + 1);
}

}  // namespace
}  // namespace chalk
