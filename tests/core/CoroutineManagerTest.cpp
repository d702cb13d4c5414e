/*
 * Runs named coroutines and delayed actions on a CoroutineManager in a bare scene, where time
 * passes only through Scene::Frame. Routines and actions leave entries in a log, and the tests
 * read from it what ran, in what order and what was cut off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/routines/CoroutineManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace chalk;

namespace {
std::vector<std::string> g_log;

// A start without an end in the log means the routine was stopped during its wait. The name is
// taken by value because the coroutine still needs it after the caller's temporary is gone.
StepRoutine Steps(std::string name, int frames) {
  g_log.push_back(name + ".start");
  co_await WaitFrames{frames};
  g_log.push_back(name + ".end");
}

StepRoutine Immediate() {
  g_log.push_back("immediate");
  co_return;
}
}  // namespace

TEST(CoroutineManager, OneRoutinePerName) {
  Scene scene;
  auto* manager = Node::Create("Root")->AddComponent<CoroutineManager>();
  manager->AddCoroutine("job", Steps("a", 2));
  manager->AddCoroutine("job", Steps("b", 2));
  for (int i = 0; i < 4; ++i) scene.Frame();
  // The second "job" replaced the first while it waited, so "a.end" is missing although four
  // frames exceed its two.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.start", "b.start", "b.end"}));
  manager->AddCoroutine("done", Immediate());
  EXPECT_TRUE(manager->Has("done"));  // kept after finishing by itself
  manager->RemoveCoroutine("done");
  EXPECT_FALSE(manager->Has("done"));
  manager->RemoveCoroutine("never");
}

TEST(CoroutineManager, DelayedActionsCountFramesOrSeconds) {
  Scene scene;
  auto* manager = Node::Create("Root")->AddComponent<CoroutineManager>();
  std::vector<std::string> ran;
  manager->DelayStart(3, [&] { ran.push_back("three frames"); });
  // The argument's type picks the unit: an int counts frames, a float seconds. Even a zero delay
  // waits for the next frame instead of running inside the call.
  manager->DelayStart(0, [&] { ran.push_back("zero frames"); });
  manager->DelayStart(0.0f, [&] { ran.push_back("zero seconds"); });
  EXPECT_TRUE(ran.empty());
  scene.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"zero frames", "zero seconds"}));
  scene.Frame();
  EXPECT_EQ(ran.size(), 2u);
  scene.Frame();
  EXPECT_EQ(ran.back(), "three frames");

  int keyed = 0;
  manager->DelayStart("key", 0.1f, [&] { keyed += 1; });
  manager->DelayStart("key", 0.1f, [&] { keyed += 10; });
  for (int i = 0; i < 20; ++i) scene.Frame();
  // The second action under the key replaced the first, otherwise the sum would be 11. Unlike a
  // finished AddCoroutine entry, the key is gone once its action has run.
  EXPECT_EQ(keyed, 10);
  EXPECT_FALSE(manager->Has("key"));
  manager->DelayStart("cancelled", 0.1f, [&] { keyed += 100; });
  manager->RemoveCoroutine("cancelled");
  for (int i = 0; i < 20; ++i) scene.Frame();
  EXPECT_EQ(keyed, 10);
}
