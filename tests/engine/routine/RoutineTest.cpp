/*
 * Runs coroutines owned by a component and checks the exact frame in which each wait ends, as well
 * as what stops a routine. Runner's routines write marks with frame numbers to its log, and the
 * fixture moves time on one scene frame at a time, 60 frames to the second. StartRoutine runs the
 * body up to its first wait at once, and later frames resume it. Stopping comes from a handle,
 * from hiding or destroying the owner, or from an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/Tween.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  RoutineHandle handle;
  bool flag = false;
  int* destroyed = nullptr;

  // The suffix f tells marks made inside a fixed step from those made in the ordinary update.
  void Mark(const std::string& what) {
    const Time& time = GetNode()->GetScene()->GetTime();
    log.push_back(what + "@" + std::to_string(time.frame) + (time.in_fixed_step ? "f" : ""));
  }

  Routine Waits() {
    Mark("start");
    co_await NextFrame();
    Mark("next");
    // Even a wait of zero seconds costs a frame, so this resumes one frame after the previous
    // mark.
    co_await Seconds(0);
    Mark("zero");
    co_await Seconds(1);
    Mark("second");
    co_await EndOfFrame();
    Mark("eof");
    // Already at the end of a frame, so this waits for the end of the next one: 63, then 64.
    co_await EndOfFrame();
    Mark("eof");
    co_await FixedStep();
    Mark("fixed");
    co_await RealSeconds(0.5f);
    Mark("real");
    co_await Until([this] { return flag; });
    Mark("until");
    co_await While([this] { return flag; });
    Mark("while");
    // The condition already holds, so the routine goes on within the same frame.
    co_await Until([this] { return !flag; });
    Mark("ready");
    co_await tweens::Sequence().AppendInterval(0.25f);
    Mark("tween");
    co_await Child(2);
    Mark("child");
  }

  Routine Child(int frames) {
    Mark("child start");
    for (; frames > 0; --frames) co_await NextFrame();
  }

  // Never returns, so it ends only by being stopped or destroyed.
  Routine Counter() {
    for (;;) {
      Mark("tick");
      co_await NextFrame();
    }
  }

  Routine ReplaceSelf() {
    co_await NextFrame();
    Mark("a");
    // Stopping itself does not cut the body short: it runs on to its next co_await and is never
    // resumed there, so "a again" is not logged. The handle is then free to hold the replacement.
    handle.Stop();
    handle = StartRoutine(this, Tail());
    Mark("a runs to its wait");
    co_await NextFrame();
    Mark("a again");
  }
  Routine Tail() {
    Mark("b");
    co_await NextFrame();
    Mark("b done");
  }

  // Counts the destruction of the coroutine frame that holds it. Holding waits on a routine that
  // never ends, so its guard can go only when the frame is torn down.
  struct Guard {
    int* counter;
    ~Guard() {
      if (counter) ++*counter;
    }
  };
  Routine Holding() {
    Guard guard{destroyed};
    co_await Counter();
  }

  Routine Throws() {
    // Waiting first makes the exception come out of a resume during a frame and not out of
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("bad chalk");
  }
  Routine Catches() {
    try {
      co_await Throws();
    } catch (const std::exception& error) {
      Mark(std::string("caught ") + error.what());
    }
  }
};

class RoutineTest : public testing::Test {
 protected:
  RoutineTest() {
    RoutineRunner::Install(scene);
    // These two names form the path Room/Desk that the expected log messages contain.
    node = Node::Create("Desk", Node::Create("Room"));
    runner = node->AddComponent<Runner>();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame();
  }
  Scene scene;
  Node* node;
  Runner* runner;
};

TEST_F(RoutineTest, WaitsResumeOnExactFrames) {
  scene.Frame();  // frame 0 done: the routine starts in frame 1
  runner->handle = StartRoutine(runner, runner->Waits());
  Run(100);
  // Frames 1 to 100 have run, so Until ends in 101. While then holds through 103 and ends in 104,
  // the first frame after the flag is cleared.
  runner->flag = true;  // between frames: seen by the next one
  Run(3);
  runner->flag = false;
  Run(30);
  EXPECT_EQ(runner->log,
            (std::vector<std::string>{
                "start@1", "next@2", "zero@3", "second@63", "eof@63", "eof@64", "fixed@65f",
                "real@95",  // 30 frames whatever the time scale
                "until@101", "while@104", "ready@104", "tween@119", "child start@119", "child@121"}));
  EXPECT_FALSE(runner->handle.IsRunning());
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
  scene.SetTimeScale(4);
  // The runner is passed as a parameter because the coroutine frame keeps its parameters, whereas
  // captures would live in a temporary closure that is gone after this statement.
  runner->handle = StartRoutine(runner, [](Runner* r) -> Routine {
    co_await Seconds(1);
    r->Mark("scaled");
  }(runner));
  // The handle is dropped and the routine still runs to its end. At four times the speed a scaled
  // second takes 60 / 4 = 15 frames, while a real one takes 60.
  StartRoutine(runner, [](Runner* r) -> Routine {
    co_await RealSeconds(1);
    r->Mark("real");
  }(runner));
  Run(61);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"scaled@15", "real@60"}));
}

TEST_F(RoutineTest, HidingTheNodeStopsItsRoutines) {
  runner->handle = StartRoutine(runner, runner->Counter());
  Run(2);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"tick@0", "tick@1"}));
  node->Parent()->SetActive(false);
  node->Parent()->SetActive(true);  // shown again in the same frame: still stopped
  EXPECT_FALSE(runner->handle.IsRunning());
  Run(3);
  EXPECT_EQ(runner->log.size(), 2u);

  int destroyed = 0;
  runner->destroyed = &destroyed;
  RoutineHandle nested = StartRoutine(runner, runner->Holding());
  Run(1);
  runner->Destroy();
  EXPECT_FALSE(nested.IsRunning()) << "destroying the owner stops it at once";
  Run(1);
  EXPECT_EQ(destroyed, 1) << "the frames (and the child's) are gone";
}

TEST_F(RoutineTest, ARoutineCanStopAndReplaceItself) {
  runner->handle = StartRoutine(runner, runner->ReplaceSelf());
  Run(4);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"a@1", "b@1", "a runs to its wait@1", "b done@2"}));
  EXPECT_FALSE(runner->handle.IsRunning());
}

TEST_F(RoutineTest, ExceptionsAreLoggedWithThePathOrCaughtByTheParent) {
  test::ExpectLog("bad chalk in Runner.routine of Room/Desk");
  // The count is shared by the whole process, so only its growth is compared.
  const auto caught = CaughtExceptions::Count();
  RoutineHandle failing = StartRoutine(runner, runner->Throws());
  StartRoutine(runner, runner->Catches());
  RoutineHandle counting = StartRoutine(runner, runner->Counter());
  Run(3);
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_TRUE(counting.IsRunning()) << "the others go on";
  // Entry 0 is the counter's tick in frame 0. In frame 1 the catching routine resumes before the
  // counter, having been started earlier.
  EXPECT_EQ(runner->log[1], "caught bad chalk@1");
  EXPECT_EQ(CaughtExceptions::Count(), caught + 1)
      << "the engine counts what it caught, not what a parent did";
  StopAllRoutines(runner);
  EXPECT_FALSE(counting.IsRunning());
}

TEST_F(RoutineTest, InactiveOwnersStartNothing) {
  test::ExpectLog("a routine cannot start on Runner of Room/Desk");
  node->SetActive(false);
  // A refused start still returns a handle that can be asked, and none of the body runs, not even
  // the part before the first wait.
  RoutineHandle handle = StartRoutine(runner, runner->Counter());
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(runner->log.empty());
}

}  // namespace
