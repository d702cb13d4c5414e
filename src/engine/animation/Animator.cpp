/*
 * Runs named states over animation clips: Play resolves a state's clip, binds its tracks to nodes
 * and property setters and poses them, and Step then moves the clock, sends the events passed,
 * tries the transitions and poses again. An event handler may call Play in the middle of a step,
 * so Step and FireEvents compare generation_ with a saved copy and stop if it moved. Bindings hold
 * track indexes and key pointers into the current clip, so they are valid only together with
 * clip_.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/animation/AnimEvents.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(Animator);

namespace {
// CurrentState returns a reference, so its empty answer needs storage that outlives the call.
const std::string kNoState;
constexpr int kMaxLoopsPerStep = 100;
}  // namespace

void Animator::OnEnable() {
  AnimationSystem::Get().Add(this,
                             [](Component& self, float delta) { static_cast<Animator&>(self).Step(delta); });
  // A state that was current when the component was disabled goes on from its old time; the
  // default starts only when there is none.
  if (current_ < 0 && !states.empty()) Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::Instance()) system->Remove(this);
}

// Loading may replace the clips and states that current_, clip_ and the bindings refer to, so
// these are dropped. Triggers and flags stay set.
void Animator::OnFieldsLoaded() {
  current_ = -1;
  clip_ = nullptr;
  floats_.clear();
  colors_.clear();
  sprites_.clear();
}

const std::string& Animator::CurrentState() const { return State() ? State()->name : kNoState; }

float Animator::Length() const { return clip_ ? clip_->Duration() : 0.0f; }

float Animator::NormalizedTime() const {
  float length = Length();
  if (!State()) return 0;
  // A missing or zero-length clip counts as fully played, so transitions waiting for an exit time
  // of up to 1 are not held back.
  return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

bool Animator::IsFinished() const { return State() && !State()->loop && NormalizedTime() >= 1; }

void Animator::SetTrigger(std::string_view trigger) { triggers_.emplace(trigger); }
void Animator::ResetTrigger(std::string_view trigger) { triggers_.erase(std::string(trigger)); }
void Animator::SetBool(std::string_view flag, bool value) { flags_[std::string(flag)] = value; }
bool Animator::GetBool(std::string_view flag) const {
  auto found = flags_.find(std::string(flag));
  // A flag never set reads as false, so a transition with flagValue false accepts it.
  return found != flags_.end() && found->second;
}

void Animator::Play(std::string_view state, float normalized_time) {
  int index = -1;
  // The search does not stop at a match: of states with the same name the last wins, and likewise
  // for clips below.
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) index = static_cast<int>(i);
  std::string path = GetNode() ? GetNode()->Path() : std::string("?");
  if (index < 0) {
    spdlog::warn("no animator state {} on {}", state, path);
    return;
  }
  current_ = index;
  const AnimatorState& chosen = states[static_cast<size_t>(index)];
  std::string_view clip_name =
      chosen.clip.empty() ? std::string_view(chosen.name) : std::string_view(chosen.clip);
  clip_ = nullptr;
  for (const auto& clip : clips)
    if (clip.name == clip_name) clip_ = &clip;
  if (!clip_) clip_ = AnimationLibrary::Find(clip_name);
  if (!clip_) spdlog::warn("no animation clip {} for state {} on {}", clip_name, chosen.name, path);
  ++generation_;
  stepped_ = false;
  // Length reads clip_, so the clip must be chosen first. Starting at 0.5 of a 2 second clip gives
  // 1 second.
  time_ = static_cast<double>(std::max(0.0f, normalized_time)) * Length();
  Bind();
  Apply(static_cast<float>(time_));
}

void Animator::Bind() {
  floats_.clear();
  colors_.clear();
  sprites_.clear();
  if (!clip_ || !GetNode()) return;
  auto target = [this](const std::string& path) -> Node* {
    Node* node = GetNode()->Find(path);
    if (!node)
      spdlog::warn("animation clip {} names {} but {} has no such child", clip_->name, path,
                   GetNode()->Path());
    return node;
  };
  auto unknown = [this](const std::string& property) {
    spdlog::warn("animation clip {} drives unknown property {}", clip_->name, property);
  };
  for (size_t i = 0; i < clip_->floats.size(); ++i) {
    const auto& track = clip_->floats[i];
    auto setter = AnimProperties::FindFloat(track.property);
    if (!setter) unknown(track.property);
    // The track index is stored because skipped tracks shift the positions: if track 0 has no
    // node, the first binding refers to track 1.
    if (Node* node = target(track.path); node && setter) floats_.push_back({node, setter, {}, {}, i});
  }
  for (size_t i = 0; i < clip_->colors.size(); ++i) {
    const auto& track = clip_->colors[i];
    auto setter = AnimProperties::FindColor(track.property);
    if (!setter) unknown(track.property);
    if (Node* node = target(track.path); node && setter) colors_.push_back({node, {}, setter, {}, i});
  }
  for (size_t i = 0; i < clip_->sprites.size(); ++i) {
    const auto& track = clip_->sprites[i];
    auto setter = AnimProperties::FindSprite(track.property);
    if (!setter) unknown(track.property);
    if (Node* node = target(track.path); node && setter) sprites_.push_back({node, {}, {}, setter, i});
  }
}

void Animator::Apply(float clip_time) {
  if (!clip_) return;
  const AnimationClip& clip = *clip_;  // setters may change activity, not the clip
  for (const auto& binding : floats_)
    if (Node* node = binding.node.Get())
      binding.float_setter(*node, Sample(clip.floats[binding.track], clip_time));
  for (const auto& binding : colors_)
    if (Node* node = binding.node.Get())
      binding.color_setter(*node, Sample(clip.colors[binding.track], clip_time));
  for (auto& binding : sprites_) {
    Node* node = binding.node.Get();
    const std::string* sprite = Sample(clip.sprites[binding.track], clip_time);
    // This compares key addresses, not text. Bind resets shown to null, so the first pose after
    // Play sets the sprite again.
    if (!node || !sprite || sprite == binding.shown) continue;
    binding.shown = sprite;
    binding.sprite_setter(*node, *sprite);
  }
}

// Sends events in the window (from, to], so one on the border of two steps fires once;
// include_from closes the lower end too. Times are not wrapped: with length 2, a looping step from
// 1.5 to 4.5 tests an event at 0.5 as 0.5, 2.5 and 4.5 and sends the last two. Time running
// backwards sends nothing.
void Animator::FireEvents(double from, double to, bool include_from) {
  if (!clip_ || clip_->events.empty() || !GetNode()) return;
  double length = Length();
  bool loop = State()->loop && length > 0;
  int first = loop ? static_cast<int>(std::floor(from / length)) : 0;
  int last = loop ? static_cast<int>(std::floor(to / length)) : 0;
  // Bounds the work when a step spans many plays of a short clip; events in later plays are
  // dropped, not postponed.
  last = std::min(last, first + kMaxLoopsPerStep);
  uint32_t generation = generation_;
  for (int k = first; k <= last; ++k) {
    for (size_t i = 0; i < clip_->events.size(); ++i) {
      const AnimEventKey& event = clip_->events[i];
      double at = event.time + k * length;
      bool inside = (at > from || (include_from && at == from)) && at <= to;
      if (!inside) continue;
      std::string function = event.function, argument = event.argument;  // the call may replace the clip
      AnimEvents::Send(*GetNode(), function, argument);
      if (generation != generation_ || !IsActiveAndEnabled()) return;
    }
  }
}

// List order is priority: the first transition whose conditions all hold is taken.
bool Animator::TakeTransition() {
  const std::string& now = CurrentState();
  for (const auto& transition : transitions) {
    bool any = transition.from.empty() || transition.from == "*";
    // Without the test on the target, a wildcard transition could restart its own target state
    // again and again.
    if (any ? transition.to == now : transition.from != now) continue;
    if (!transition.trigger.empty() && !triggers_.count(transition.trigger)) continue;
    if (!transition.flag.empty() && GetBool(transition.flag) != transition.flagValue) continue;
    float exit = transition.exitTime;
    if (exit < 0 && transition.trigger.empty() && transition.flag.empty()) exit = 1;
    if (exit >= 0 && NormalizedTime() < exit) continue;
    // The trigger is used up only here, so one still waiting for its exit time stays set.
    if (!transition.trigger.empty()) triggers_.erase(transition.trigger);
    std::string to = transition.to;
    Play(to);
    return true;
  }
  return false;
}

void Animator::Step(float delta) {
  if (!State()) return;
  double before = time_;
  double length = Length();
  time_ += static_cast<double>(delta) * speed * State()->speed;
  // Stopping at the length makes NormalizedTime reach exactly 1, and leaves later windows empty,
  // so an event at the end is not repeated.
  if (!State()->loop) time_ = std::min(time_, length);
  uint32_t generation = generation_;
  // Events go before transitions, so a trigger set by a handler can be taken in this same step.
  FireEvents(before, time_, !stepped_);
  stepped_ = true;
  if (generation != generation_ || !IsActiveAndEnabled()) return;
  if (TakeTransition()) return;
  // Only the pose uses wrapped time: 4.5 seconds into a 2 second loop samples 0.5, while time_
  // keeps counting for events and exit times.
  double at = State()->loop && length > 0 ? std::fmod(time_, length) : time_;
  Apply(static_cast<float>(at));
}

}  // namespace chalk
