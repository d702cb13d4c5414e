/*
 * Drives named timers by stepping a Scene in fixed frames, so delays are measured in scene time
 * and not on the real clock. An added timer waits for the next tick before it runs; pausing,
 * resuming and clearing then find it by its name or by a prefix.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/timers/TimerManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace chalk;

namespace {
// Frames of 1/60 s until the scene's clock has passed `seconds` more.
void RunFor(Scene& scene, double seconds) {
  double until = scene.GetTime().time + seconds;
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame, and
  // the guard ends the loop if the clock stands still.
  for (int guard = 0; scene.GetTime().time < until - 1e-9 && guard < 100000; ++guard) scene.Frame();
}
}  // namespace

TEST(TimerManager, LivesOnItsOwnNodeWithoutARootObject) {
  Scene scene;
  TimerManager& timers = TimerManager::Instance();
  ASSERT_NE(timers.GetNode(), nullptr);
  EXPECT_EQ(timers.GetNode()->Name(), "[TimerManager]");
  EXPECT_EQ(&TimerManager::Instance(), &timers);
}

TEST(TimerManager, AdditionsWaitForTheNextTickAndReplaceByName) {
  Scene scene;
  TimerManager& timers = TimerManager::Instance();
  std::vector<std::string> fired;
  EXPECT_FALSE(timers.AddTimer("", 1, [] {}));
  EXPECT_FALSE(timers.AddTimer("bad", -1, [] {}));
  ASSERT_TRUE(timers.AddTimer("zero", 0, [&] { fired.push_back("zero"); }));
  EXPECT_FALSE(timers.IsRunning("zero"));
  EXPECT_FALSE(timers.Destroy("zero"));  // not running yet: it still starts
  scene.Frame();
  EXPECT_EQ(fired, std::vector<std::string>{"zero"});
  ASSERT_TRUE(timers.AddTimer("old", 0.5f, [&] { fired.push_back("old"); }));
  RunFor(scene, 0.3);
  // The first timer is 0.3 seconds into its 0.5 when its name is taken over, so its handler never
  // fires.
  ASSERT_TRUE(timers.AddTimer("old", 0.5f, [&] { fired.push_back("new"); }));
  RunFor(scene, 1.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero", "new"}));
  EXPECT_FALSE(timers.IsRunning("old"));
  // A one-shot handler that adds a timer under its own name starts the new one.
  int rounds = 0;
  // The handler captures itself by reference, so it must outlive the frames below. Rounds one and
  // two add it again and the third does not.
  std::function<void()> again = [&] {
    if (++rounds < 3) timers.AddTimer("self", 0, again);
  };
  timers.AddTimer("self", 0, again);
  for (int i = 0; i < 5; ++i) scene.Frame();
  EXPECT_EQ(rounds, 3);
}

TEST(TimerManager, PausedTimeIsAddedToTheCurrentPeriodOnly) {
  Scene scene;
  TimerManager& timers = TimerManager::Instance();
  double firedAt = -1;
  timers.AddTimer("ten", 10, [&] { firedAt = scene.GetTime().time; });
  double added = scene.GetTime().time;
  RunFor(scene, 4);
  timers.BreakTimer("ten");
  float left = timers.GetTimerLeft("ten");
  EXPECT_NEAR(left, 6, 0.05);
  RunFor(scene, 3);
  EXPECT_FLOAT_EQ(timers.GetTimerLeft("ten"), left);
  timers.ResumeTimer("ten");
  RunFor(scene, 7);
  // Four seconds run, three paused and six left make 13.
  EXPECT_GE(firedAt - added, 13 - 1e-3);
  EXPECT_LT(firedAt - added, 13.1);

  int ticks = 0;
  timers.AddTimerRepeat("tick", 1, [&] { ++ticks; });
  // This frame starts the timer; without it the prefix would find nothing running to pause.
  scene.Frame();
  timers.BreakTimerWithPrefix("ti");
  RunFor(scene, 2);
  EXPECT_EQ(ticks, 0);
  timers.ResumeTimerWithPrefix("ti");
  RunFor(scene, 0.9);
  EXPECT_EQ(ticks, 0);  // the paused two seconds are added to the first period
  RunFor(scene, 0.2);
  EXPECT_EQ(ticks, 1);
  RunFor(scene, 1.0);
  EXPECT_EQ(ticks, 2);  // and not carried into the next one
  timers.ClearTimerWithPrefix("ti");
  RunFor(scene, 3);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(timers.IsRunning("tick"));
}
