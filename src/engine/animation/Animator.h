#pragma once
// Plays animation clips as named states, with simple transitions driven by triggers, flags and exit times.
//
//   Animator: {clips: [...], defaultState: idle,
//              states: [{name: idle, loop: true}, {name: cheer, clip: jump, speed: 1.5}],
//              transitions: [{from: idle, trigger: cheer, to: cheer}, {from: cheer, exitTime: 1, to: idle}]}
//   animator->SetTrigger("cheer");
//
// A state's clip is looked up among the animator's own clips, then in the AnimationLibrary; its name defaults
// to the state's. Play takes effect at once: the pose, Length and NormalizedTime are valid right after it.
// Transitions switch instantly (no blending); "from" empty or "*" is any other state. A transition with no
// trigger, flag or exit time leaves at the clip's end. Triggers stay set until a transition takes them.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimProperties.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace chalk {

class Node;

struct AnimatorState {
  std::string name;
  std::string clip;  // empty: the state's name
  bool loop = false;
  float speed = 1;
  FIELDS(name, clip, loop, speed)
};

struct AnimatorTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::string flag;
  bool flagValue = true;
  float exitTime = -1;  // normalised time to wait for; below 0: none
  FIELDS(from, to, trigger, flag, flagValue, exitTime)
};

class Animator : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state
  float speed = 1;
  FIELDS(clips, states, transitions, defaultState, speed)

  // Starts the state from that point of its clip (0..1). An unknown state is a warning and changes nothing.
  void Play(std::string_view state, float normalized_time = 0);
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  void SetBool(std::string_view flag, bool value);
  bool GetBool(std::string_view flag) const;
  void SetSpeed(float value) { speed = value; }
  float Speed() const { return speed; }

  // Empty before anything plays.
  const std::string& CurrentState() const;
  // Seconds of the current state's clip.
  float Length() const;
  // Through the clip, 0..1; a looping state counts on (1.5 is half way through its second play).
  float NormalizedTime() const;
  // A state that does not loop has reached its clip's end.
  bool IsFinished() const;

  // Advances by scaled seconds: events, transitions, then the pose.
  void Step(float delta);

  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsLoaded() override;

 private:
  struct Binding {
    Ref<Node> node;
    AnimProperties::FloatSetter float_setter = nullptr;
    AnimProperties::ColorSetter color_setter = nullptr;
    AnimProperties::SpriteSetter sprite_setter = nullptr;
    size_t track = 0;
    const std::string* shown = nullptr;  // sprites are set only when the key changes
  };
  const AnimatorState* State() const {
    return current_ < 0 ? nullptr : &states[static_cast<size_t>(current_)];
  }
  void Bind();
  void Apply(float clip_time);
  void FireEvents(double from, double to, bool include_from);
  bool TakeTransition();

  int current_ = -1;
  const AnimationClip* clip_ = nullptr;
  double time_ = 0;  // seconds into the state, loops included
  bool stepped_ = false;
  uint32_t generation_ = 0;  // counts Play calls, so a step notices one made by an event
  std::vector<Binding> floats_, colors_, sprites_;
  std::unordered_set<std::string> triggers_;
  std::unordered_map<std::string, bool> flags_;
};

}  // namespace chalk
