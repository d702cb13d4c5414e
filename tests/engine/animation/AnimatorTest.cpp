/*
 * Steps a small scene frame by frame and compares the animator's state, time and pose with values
 * worked out by hand. The fixture builds a Teacher node with an Arm child and gives it two clips
 * that move the arm. Events and registered properties report into globals, which the tests then
 * read. The expected numbers rest on a frame of 1/60 s, so a change of the frame step changes
 * nearly all of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimEvents.h"
#include "engine/animation/AnimProperties.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FrameAnimation.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/LogGuard.h"

using namespace chalk;

namespace {

// The fixture does not empty these lists between tests, so a further test that compares g_calls as
// a whole has to clear it first.
std::vector<std::string> g_calls;
std::vector<std::string> g_sprites;
Color g_color;

class Bell : public Component {
 public:
  // Records the frame number too, so a test can tell in which step the event fired.
  void Ring() { g_calls.push_back("ring@" + std::to_string(GetNode()->GetScene()->GetTime().frame)); }
  void Say(const std::string& word) { g_calls.push_back("say " + word); }
};
// Ties the method to the name that clip events use. Ring ignores the event's text, and Say
// receives it.
ANIM_EVENT(Bell, Ring);
ANIM_EVENT(Bell, Say);

// Initialising this constant registers the two properties before the tests run, so clips can refer
// to them by name.
const bool kTestProperties = [] {
  AnimProperties::Register("Test.color", [](Node&, const Color& c) { g_color = c; });
  AnimProperties::Register("Test.sprite", [](Node&, const std::string& s) { g_sprites.push_back(s); });
  return true;
}();

// Moves the arm's x in a straight line from 0 to x_end, so at half the length it stands at half of
// x_end.
AnimationClip Clip(std::string name, float x_end, float length) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.floats.push_back({"Arm", "x", false, {{0, 0}, {length, x_end}}});
  return clip;
}

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    AnimationSystem::Install(scene);
    node = Node::Create("Teacher");
    arm = Node::Create("Arm", node);
  }
  Animator* Make() {
    node->SetActive(false);  // fields first, then the first activation plays the default state
    auto* animator = node->AddComponent<Animator>();
    animator->clips = {Clip("wave", 100, 1), Clip("bow", -50, 0.5f)};
    // idle loops the 1 s clip at normal speed. bow plays its 0.5 s clip once at speed 2, so a pass
    // takes 0.25 s or 15 frames.
    animator->states = {{"idle", "wave", true, 1}, {"bow", "", false, 2}};
    node->SetActive(true);
    return animator;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame();
  }
  Scene scene;
  Node* node;
  Node* arm;
};

TEST_F(AnimatorTest, LengthAndNormalizedTimeAreValidRightAfterPlay) {
  Animator* animator = Make();
  EXPECT_EQ(animator->CurrentState(), "idle") << "the first state plays by default";
  animator->Play("bow", 0.5f);
  EXPECT_FLOAT_EQ(animator->Length(), 0.5f);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(arm->AnchoredPosition().x, -25) << "the pose too";
  // 3 frames are 0.05 s, doubled to 0.1 s, which is 0.2 of a 0.5 s clip: 0.5 + 0.2 = 0.7.
  Run(3);  // speed 2: 0.1 s of clip
  EXPECT_NEAR(animator->NormalizedTime(), 0.7f, 1e-4);
  Run(30);
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
  EXPECT_TRUE(animator->IsFinished());
  EXPECT_FLOAT_EQ(arm->AnchoredPosition().x, -50);

  animator->Play("idle");
  // 90 frames are 1.5 passes of a 1 s clip. The time is not wrapped, but the pose uses the
  // fraction 0.5 and so stands at 50.
  Run(90);
  EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 1e-4) << "a loop counts on";
  EXPECT_NEAR(arm->AnchoredPosition().x, 50, 1e-2);
  EXPECT_FALSE(animator->IsFinished());
}

TEST_F(AnimatorTest, EventsCallRegisteredMethodsOncePerPass) {
  node->AddComponent<Bell>();
  Animator* animator = Make();
  animator->clips[0].events = {{0, "Ring", ""}, {0.5f, "Say", "hello"}};
  animator->Play("idle");
  Run(1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"ring@0"}) << "a key at 0 fires with the first step";
  // Completes 60 frames, one full pass: the key at 0.5 s fires once, and the key at 0 fires again
  // in the last step.
  Run(59);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ring@0", "say hello", "ring@59"})) << "and again each loop";

  test::ExpectLog("animation event Nobody has no receiver on Teacher");
  // An event without a receiver is logged, and playback goes on. Its key at 0.1 s lies well within
  // the 10 frames.
  animator->clips[0].events = {{0.1f, "Nobody", ""}};
  animator->Play("idle");
  Run(10);
}

TEST_F(AnimatorTest, TriggersFlagsAndExitTimesMoveBetweenStates) {
  Animator* animator = Make();
  // Three ways to move: a trigger from idle, a flag from any state, and no condition at all, which
  // waits for the end of the clip.
  animator->transitions = {{"idle", "bow", "greet", "", true, -1},
                           {"*", "bow", "", "sleepy", true, -1},
                           {"bow", "idle", "", "", true, -1}};
  Run(2);
  EXPECT_EQ(animator->CurrentState(), "idle");
  animator->SetTrigger("greet");
  Run(1);
  EXPECT_EQ(animator->CurrentState(), "bow");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
  // bow needs 15 frames, so it still plays after 14 and gives way on the next.
  Run(14);
  EXPECT_EQ(animator->CurrentState(), "bow");
  Run(1);
  EXPECT_EQ(animator->CurrentState(), "idle") << "leaves at the clip's end";
  Run(5);
  EXPECT_EQ(animator->CurrentState(), "idle") << "the trigger was taken";
  animator->SetBool("sleepy", true);
  Run(1);
  EXPECT_EQ(animator->CurrentState(), "bow");

  test::ExpectLog("no animator state dance on Teacher");
  animator->Play("dance");
  // An unknown state is logged and leaves the current one in place.
  EXPECT_EQ(animator->CurrentState(), "bow");
}

TEST_F(AnimatorTest, RegisteredPropertiesTakeColoursAndSprites) {
  Animator* animator = Make();
  AnimationClip clip;
  clip.name = "glow";
  clip.colors.push_back({"", "Test.color", {{0, Color::Black()}, {1, Color::White()}}});
  clip.sprites.push_back({"Arm", "Test.sprite", {{0, "hand/open"}, {0.5f, "hand/fist"}}});
  // The clip goes into the shared library and not into the animator's own list, yet the state
  // still finds it.
  AnimationLibrary::Add(clip);
  animator->states.push_back({"glow", "", false, 1});
  animator->Play("glow");
  // Play applies the first pose at once, before any frame has run.
  EXPECT_EQ(g_color, Color::Black());
  // At 0.5 s the colour is halfway between black and white, while the sprite does not blend and
  // switches at its key.
  Run(30);
  EXPECT_NEAR(g_color.r, 0.5f, 1e-3);
  EXPECT_EQ(g_sprites.back(), "hand/fist");

  // Drops what the clip above recorded, so that the comparison below sees the frame animation
  // alone.
  g_sprites.clear();
  Node* spark = Node::Create("Spark");
  spark->SetActive(false);
  auto* frames = spark->AddComponent<FrameAnimation>();
  frames->sprites = {"fx/a", "fx/b", "fx/c"};
  frames->loop = false;
  frames->property = "Test.sprite";
  spark->SetActive(true);
  Run(15);  // 12 a second: a new frame every 5 frames
  EXPECT_EQ(g_sprites, (std::vector<std::string>{"fx/a", "fx/b", "fx/c"}));
  Run(30);
  // Without a loop it stops on the last sprite and does not apply it again.
  EXPECT_EQ(g_sprites.size(), 3u);
  EXPECT_TRUE(frames->IsFinished());
}

}  // namespace
