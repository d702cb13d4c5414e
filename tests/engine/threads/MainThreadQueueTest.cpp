/*
 * Checks a queue that takes callables from any thread and runs them on the thread that calls
 * Drain(). Drain() returns how many callables it ran and leaves those posted meanwhile for the
 * next call. Posts tied to an owner token are dropped once the owner cancels or dies, and
 * Shutdown() discards what is left and refuses more.
 */
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogGuard.h"

#include "engine/core/CaughtExceptions.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/OwnerToken.h"

namespace chalk {
namespace {

TEST(MainThreadQueue, DrainRunsPostsInOrderFromEveryThread) {
  MainThreadQueue queue;
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);  // touched on the draining thread only
  {
    // The jthreads join when this block closes, so all 4 * 500 = 2000 posts are queued before the
    // drain.
    std::vector<std::jthread> posters;
    for (int t = 0; t < kThreads; ++t) {
      posters.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
      });
    }
  }
  EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(kThreads * kEach));
  for (const auto& one : seen) {
    ASSERT_EQ(one.size(), static_cast<std::size_t>(kEach));
    // Order is promised within one posting thread; how the threads interleave is left open.
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(one[i], i);
  }
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, PostsMadeWhileDrainingWaitForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> order;
  queue.Post([&] {
    order.push_back(1);
    queue.Post([&] { order.push_back(3); });
  });
  queue.Post([&] { order.push_back(2); });
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, CancelledOwnersLoseTheirPosts) {
  MainThreadQueue queue;
  std::vector<std::string> ran;
  OwnerToken kept, cancelled, cancelledMidway;
  auto gone = std::make_unique<OwnerToken>();

  queue.Post(kept.Token(), [&] { ran.push_back("kept"); });
  queue.Post(cancelled.Token(), [&] { ran.push_back("cancelled"); });
  queue.Post(gone->Token(), [&] { ran.push_back("gone"); });
  queue.Post([&] {
    ran.push_back("plain");
    cancelledMidway.Cancel();  // drops a later item of the same drain
  });
  // This item is already part of the running drain when its owner cancels, so tokens have to be
  // checked just before each call, not once at the start.
  queue.Post(cancelledMidway.Token(), [&] { ran.push_back("midway"); });
  cancelled.Cancel();
  gone.reset();

  queue.Drain();
  EXPECT_EQ(ran, (std::vector<std::string>{"kept", "plain"}));
}

TEST(MainThreadQueue, ExceptionsAreContained) {
  chalk::test::ExpectLog("main-thread callable failed: boom");
  MainThreadQueue queue;
  int after = 0;
  const auto caught = CaughtExceptions::Count();
  queue.Post([] { throw std::runtime_error("boom"); });
  queue.Post([&] { ++after; });
  // The callable that threw counts as run, so the result is 2 and not 1.
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(CaughtExceptions::Count(), caught + 1);
}

TEST(MainThreadQueue, ShutdownDropsTheRestAndRefusesMore) {
  MainThreadQueue queue;
  auto payload = std::make_shared<int>(0);
  bool ran = false;
  queue.Post([payload, &ran] { ran = true; });
  queue.Post([&] {});
  queue.Shutdown();
  EXPECT_EQ(payload.use_count(), 1);  // the dropped callable and its captures are gone
  // A refused post must also destroy its callable, or the captured copy would keep the use count
  // at 2.
  EXPECT_FALSE(queue.Post([payload] {}));
  EXPECT_EQ(payload.use_count(), 1);
  EXPECT_EQ(queue.Drain(), 0u);
  EXPECT_FALSE(ran);

  MainThreadQueue inner;
  int count = 0;
  inner.Post([&] {
    ++count;
    inner.Shutdown();
  });
  // The shutdown comes from inside the drain, and it drops this item although the drain had begun
  // with both queued.
  inner.Post([&] { ++count; });
  inner.Drain();
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace chalk
