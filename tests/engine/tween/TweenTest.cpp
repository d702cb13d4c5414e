/*
 * Runs tweens against a real scene, frame by frame, and compares values, callback order and handle
 * states with hand-computed times. The fixture installs the tween manager on its scene, so a tween
 * moves only when Run() steps frames. A frame lasts 1/60 s at time scale 1, which makes a 0.5 s
 * tween take 30 frames. Most drives are linear, so a value is proportional to the time elapsed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {
// A float that tweens can drive; frames are counted by the fixture.
struct Value {
  float v = 0;
};

class TweenTest : public testing::Test {
 protected:
  TweenTest() { TweenManager::Install(scene); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame();
  }
  Tween Drive(Value& value, float end, float duration) {
    // Both delegates hold a reference to the value, so it must outlive every frame in which the
    // tween is still active.
    return tweens::To(Delegate<float()>::Lambda([&value] { return value.v; }),
                      Delegate<void(float)>::Lambda([&value](float v) { value.v = v; }), end, duration)
        .SetEase(Ease::Linear);
  }
  Scene scene;
};

TEST_F(TweenTest, SequenceRunsStepsInOrderAndCompletesNestedOnes) {
  Value x, y;
  std::vector<std::string> log;
  Tween inner = tweens::Sequence().Append(Drive(y, 4, 0.25f)).AppendInterval(0.25f);
  inner.OnComplete([&] { log.push_back("inner@" + std::to_string(scene.GetTime().frame)); });
  Tween outer = tweens::Sequence()
                    .Append(Drive(x, 10, 0.5f))
                    .AppendCallback([&] { log.push_back("mid@" + std::to_string(scene.GetTime().frame)); })
                    .Append(inner)
                    .OnComplete([&] { log.push_back("outer@" + std::to_string(scene.GetTime().frame)); });
  // The steps add up as 0.5 s for x, nothing for the callback, and 0.25 s + 0.25 s for the nested
  // sequence.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
  Run(15);
  EXPECT_NEAR(x.v, 5, 1e-3);
  EXPECT_EQ(y.v, 0) << "the nested sequence has not begun";
  Run(15);
  EXPECT_NEAR(x.v, 10, 1e-4);
  // The callback sits at 0.5 s, reached by the 30th frame, which has number 29.
  EXPECT_EQ(log, std::vector<std::string>{"mid@29"});  // frame numbers count from 0
  Run(15);
  EXPECT_NEAR(y.v, 4, 1e-4);
  Run(14);
  // After 45 + 14 = 59 frames y has long arrived, but the trailing interval keeps both sequences
  // open until the 60th frame, number 59.
  EXPECT_EQ(log.size(), 1u);
  Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"mid@29", "inner@59", "outer@59"}));
  EXPECT_FALSE(outer.IsActive()) << "auto-killed after completing";
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, LoopsEndWhereTheirTypeSays) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  // Driving from 0 to 10, an even number of Yoyo passes ends back at 0 and an odd one at 10.
  // Restart ends at 10 however often it loops, and three Incremental loops add up to 30.
  for (Case c : {Case{2, LoopType::Yoyo, 0}, Case{3, LoopType::Yoyo, 10}, Case{2, LoopType::Restart, 10},
                 Case{3, LoopType::Incremental, 30}}) {
    Value value;
    bool done = false;
    Drive(value, 10, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
    // Stops one frame short of the end: two loops of 30 frames have run 59 here, and the next
    // frame must complete them.
    Run(30 * c.loops - 1);
    EXPECT_FALSE(done) << EnumName(c.type) << " x" << c.loops;
    Run(1);
    EXPECT_TRUE(done) << EnumName(c.type) << " x" << c.loops;
    EXPECT_NEAR(value.v, c.end, 1e-3) << EnumName(c.type) << " x" << c.loops;
  }
  Value half;
  Drive(half, 10, 0.5f).SetLoops(2, LoopType::Yoyo);
  // 45 frames are one full pass and half of the way back, so the value is again 5.
  Run(45);
  EXPECT_NEAR(half.v, 5, 1e-3) << "half way back";
}

TEST_F(TweenTest, RestartGoesBackToTheFirstStartValue) {
  Node* node = Node::Create("Card");
  node->SetAnchoredPosition({5, 0});
  // The relative end is 5 + 10 = 15. Without SetAutoKill(false) the tween would be killed on
  // completion and the handle could not restart it.
  Tween move = tweens::AnchorTo(node, {10, 0}, 0.5f).SetRelative().SetAutoKill(false);
  Run(30);
  EXPECT_NEAR(node->AnchoredPosition().x, 15, 1e-3);
  EXPECT_TRUE(move.IsComplete());
  EXPECT_TRUE(move.IsActive());
  // Moves the node away so that Restart() has to use its stored start of 5; taking the current
  // position would give a start of 100 and an end of 110.
  node->SetAnchoredPosition({100, 0});
  move.Restart();
  EXPECT_NEAR(node->AnchoredPosition().x, 5, 1e-3);
  EXPECT_TRUE(move.IsPlaying());
  Run(30);
  EXPECT_NEAR(node->AnchoredPosition().x, 15, 1e-3) << "the relative end is fixed at the first start";
}

TEST_F(TweenTest, KeptSequenceRestartsAndCallsBackAgain) {
  Value value;
  int calls = 0;
  Tween open =
      tweens::Sequence().AppendCallback([&] { ++calls; }).Append(Drive(value, 1, 0.25f)).SetAutoKill(false);
  Run(20);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(open.IsComplete());
  EXPECT_NEAR(value.v, 1, 1e-4);
  open.Restart();
  // The rewind happens inside Restart(), before another frame runs.
  EXPECT_EQ(value.v, 0);
  Run(20);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(value.v, 1, 1e-4);
}

TEST_F(TweenTest, EmptySequenceCompletesAtTheNextUpdateNotInsideTheCall) {
  bool done = false;
  // Steps and callbacks are chained on after Sequence() returns, so a sequence that completed
  // inside that call would miss the callback attached here.
  Tween empty = tweens::Sequence().OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_TRUE(empty.IsActive());
  Run(1);
  EXPECT_TRUE(done);
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, KillByTargetAndTargetDeath) {
  Node* a = Node::Create("A");
  Node* b = Node::Create("B");
  Tween a1 = tweens::ScaleTo(a, 2.0f, 1);
  Tween a2 = tweens::RotateTo(a, 90, 1);
  Tween b1 = tweens::AnchorTo(b, {50, 0}, 0.5f);
  Run(3);
  EXPECT_EQ(tweens::Kill(a), 2);
  EXPECT_FALSE(a1.IsActive());
  EXPECT_FALSE(a2.IsActive());
  float scale_after_kill = a->LocalScale().x;
  Run(3);
  EXPECT_EQ(a->LocalScale().x, scale_after_kill);
  EXPECT_TRUE(b1.IsPlaying());
  EXPECT_EQ(tweens::Kill(b, true), 1) << "kill with completion";
  // Killing with completion puts the end value in place during the call, although only 6 of the 30
  // frames have run.
  EXPECT_EQ(b->AnchoredPosition(), glm::vec2(50, 0));

  // A dead target kills its own tween silently, but a sequence that held one still completes.
  Node* c = Node::Create("C");
  Tween lone = tweens::ScaleTo(c, 3.0f, 1);
  bool finished = false;
  // This step loses its target after 2 frames. The sequence still has to reach its end, which the
  // 40 further frames cover.
  tweens::Sequence().Append(tweens::ScaleTo(b, 2.0f, 0.5f)).OnComplete([&] { finished = true; });
  Run(2);
  c->Destroy();
  b->Destroy();
  Run(40);
  EXPECT_FALSE(lone.IsActive());
  EXPECT_TRUE(finished);
}

TEST_F(TweenTest, KilledHandlesStayInertWhenRecordsAreReused) {
  TweenManager::Get().Reserve(4, 2);
  Value first, second;
  Tween old = Drive(first, 1, 1);
  old.Kill();
  EXPECT_FALSE(old.IsActive());
  Run(1);  // the record goes back to the pool
  Tween fresh = Drive(second, 1, 1);
  // The old handle now names a finished tween whose record may already serve the fresh one. Calls
  // through it must do nothing: no pause, no changed loops, and no end value written to first.
  old.SetLoops(5).Pause();
  old.Kill(true);
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_EQ(fresh.Duration(), 1.0f);
  EXPECT_EQ(first.v, 0);
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, DelayPauseUnscaledAndCallbacks) {
  Value scaled, unscaled;
  std::vector<std::string> log;
  Tween a = Drive(scaled, 1, 0.5f).SetDelay(0.25f).OnPlay([&] { log.push_back("play"); });
  Drive(unscaled, 1, 0.5f).SetUnscaled();
  scene.SetTimeScale(2);
  // At time scale 2 a frame is worth 1/30 s. Seven frames give 0.233 s, inside the 0.25 s delay;
  // the eighth gives 0.267 s and starts the play.
  Run(7);
  EXPECT_TRUE(log.empty()) << "still in its delay";
  EXPECT_EQ(scaled.v, 0);
  Run(1);
  EXPECT_EQ(log, std::vector<std::string>{"play"});
  a.Pause();
  Run(5);
  float paused_at = scaled.v;
  EXPECT_FALSE(a.IsPlaying());
  a.Play();
  // The second entry appears before any frame runs, so Play() itself raises the callback.
  EXPECT_EQ(log.size(), 2u) << "resuming plays again";
  EXPECT_EQ(scaled.v, paused_at);
  Run(10);
  // 7 + 1 + 5 + 10 = 23 frames at 1/60 s, over a duration of 0.5 s, make 23/30.
  EXPECT_NEAR(unscaled.v, 23.0f / 30, 1e-3) << "unscaled ignores the time scale";
  // Eight scaled frames less the delay, plus ten after the pause, come to 0.35 s; the five paused
  // frames add nothing.
  EXPECT_NEAR(a.Elapsed(), 8.0f / 30 - 0.25f + 10.0f / 30, 1e-4) << "the pause does not count";
}

TEST_F(TweenTest, PunchAndShakeReturnJumpArrives) {
  Node* node = Node::Create("Star");
  node->SetAnchoredPosition({10, 20});
  tweens::PunchScale(node, {0.5f, 0.5f}, 0.5f);
  tweens::ShakeAnchor(node, {8, 8}, 0.5f);
  float peak = 0;
  Node* jumper = Node::Create("Jumper");
  tweens::JumpTo(jumper, {100, 0}, 40, 2, 1).SetEase(Ease::Linear);
  for (int i = 0; i < 15; ++i) {
    scene.Frame();
    peak = std::max(peak, jumper->AnchoredPosition().y);
  }
  EXPECT_NE(node->LocalScale(), glm::vec2(1, 1));
  // Two jumps share one second, so the first is at its top of 40 after 0.25 s, which is the 15th
  // frame.
  EXPECT_NEAR(peak, 40, 0.5f);
  Run(60);
  EXPECT_NEAR(node->LocalScale().x, 1, 1e-4);
  EXPECT_NEAR(node->AnchoredPosition().x, 10, 1e-4);
  EXPECT_NEAR(node->AnchoredPosition().y, 20, 1e-4);
  EXPECT_NEAR(jumper->AnchoredPosition().x, 100, 1e-3);
  EXPECT_NEAR(jumper->AnchoredPosition().y, 0, 1e-3);
}

TEST_F(TweenTest, AnExceptionInASetterIsLoggedWithThePathAndTheGameGoesOn) {
  test::ExpectLog("chalk broke in tween setter of Board");
  Node* board = Node::Create("Board");
  Value fine;
  tweens::To(Delegate<float()>::Lambda([] { return 0.0f; }),
             Delegate<void(float)>::Lambda([](float) { throw std::runtime_error("chalk broke"); }), 1, 0.1f)
      .SetTarget(board);
  const auto caught = CaughtExceptions::Count();
  Drive(fine, 1, 0.1f);
  Run(10);
  EXPECT_NEAR(fine.v, 1, 1e-4);
  // Leaves open how often the setter is called before the tween ends, so the count is a lower
  // bound.
  EXPECT_GE(CaughtExceptions::Count(), caught + 1);
}

TEST(Ease, EndsAndShapes) {
  for (int i = 0; i < EnumCount<Ease>(); ++i) {
    // Goes through the enum's table rather than casting the index, so values need not be
    // consecutive and a newly listed ease is checked too.
    auto ease = static_cast<Ease>(EnumInfoFor<Ease>().ValueAt(static_cast<size_t>(i)));
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5) << EnumName(ease);
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5) << EnumName(ease);
  }
  // OutQuad is 1 - (1 - t)^2, which gives 1 - 0.25 at one half.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "back pulls back first";
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1) << "and overshoots at the end";
  EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-5);
}

}  // namespace
