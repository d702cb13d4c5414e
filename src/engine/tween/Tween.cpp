/*
 * Implements the tween handle, the building of sequences and the factories that create tweens. A
 * handle holds no animation state of its own here: its methods look up the TweenCore through the
 * TweenManager and do nothing, or return a neutral value, when the lookup fails. Sequences keep
 * their children and callbacks on a time line of seconds, which has to be built before the
 * sequence starts. The factories reduce the supported value types to a glm::vec4 getter, setter
 * and end value, then set the mode and its parameters on the new core.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"

namespace chalk {

using detail::TweenCore;

namespace {
// Gives null both when there is no manager and when the handle no longer resolves, so callers need
// a single test. The lookup is repeated on each call rather than keeping the pointer.
TweenCore* Find(const Tween& tween) {
  TweenManager* manager = TweenManager::Instance();
  return manager ? manager->Resolve(tween) : nullptr;
}
// Climbs through nested sequences to the outermost one; null stays null.
TweenCore* Root(TweenCore* core) {
  while (core && core->parent) core = core->parent;
  return core;
}
}  // namespace

bool Tween::IsActive() const { return Find(*this) != nullptr; }

bool Tween::IsPlaying() const {
  TweenCore* root = Root(Find(*this));
  // A child has no play state of its own to report: it plays exactly when its outermost sequence
  // does.
  return root && root->playing && !root->complete;
}

bool Tween::IsComplete() const {
  TweenCore* core = Find(*this);
  if (!core) return false;
  // A child is judged by its position against its whole span, not by the `complete` flag that a
  // top-level tween uses.
  if (core->parent) return core->position >= TweenManager::Span(core);
  return core->complete;
}

float Tween::Duration(bool include_loops) const {
  TweenCore* core = Find(*this);
  if (!core) return 0;
  if (!include_loops) return core->duration;
  // -1 stands for endless. The delay is not counted: a 2 second tween with 3 loops gives 6.
  return core->loops < 0 ? -1.0f : core->duration * static_cast<float>(core->loops);
}

float Tween::Elapsed(bool include_loops) const {
  TweenCore* core = Find(*this);
  if (!core) return 0;
  // The position includes the delay, so it is taken off first, and the time spent waiting reads as
  // 0.
  double elapsed = std::max(0.0, core->position - core->delay);
  double total = core->loops < 0 ? elapsed : static_cast<double>(core->duration) * core->loops;
  elapsed = std::min(elapsed, total);
  if (include_loops || core->duration <= 0) return static_cast<float>(elapsed);
  // With a duration of 2, 3 loops and 3.5 seconds elapsed, the remainder below is 1.5. At the full
  // 6 seconds the remainder would be 0, so the end is caught here and reads as 2.
  if (elapsed >= total) return core->duration;
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(core->duration)));
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenCore* core = Find(*this)) core->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (TweenCore* core = Find(*this)) core->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenCore* core = Find(*this)) {
    // Any negative count becomes -1, for endless; 0 is raised to 1, so the tween still plays once.
    core->loops = count < 0 ? -1 : std::max(1, count);
    core->loop_type = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (TweenCore* core = Find(*this)) core->relative = relative;
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (TweenCore* core = Find(*this)) core->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetAutoKill(bool auto_kill) {
  if (TweenCore* core = Find(*this)) core->auto_kill = auto_kill;
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  if (TweenCore* core = Find(*this)) {
    // Kept apart from the reference, so that having been given a target is still known whatever
    // the reference holds later. Passing null clears both.
    core->has_target = target != nullptr;
    core->target.Reset(target);
  }
  return *this;
}

Tween& Tween::OnPlay(Callback callback) {
  if (TweenCore* core = Find(*this)) core->on_play = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  if (TweenCore* core = Find(*this)) core->on_complete = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  if (TweenCore* core = Find(*this)) core->on_update = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  if (TweenCore* core = Find(*this)) core->on_kill = std::move(callback);
  return *this;
}

void Tween::Play() {
  TweenCore* core = Find(*this);
  // A child follows its sequence and cannot be played alone. A completed tween is not revived
  // either; that takes Restart.
  if (!core || core->parent || core->playing || core->complete) return;
  core->playing = true;
  // Fires only on a resume: until OnPlay has fired once, `play_fired` is false and this call
  // leaves the callback alone.
  if (core->play_fired) TweenManager::Instance()->Fire(core, core->on_play, "OnPlay");
}
void Tween::Pause() {
  // Ignored on a child, whose clock belongs to its sequence.
  if (TweenCore* core = Find(*this); core && !core->parent) core->playing = false;
}
void Tween::Restart(bool include_delay) {
  if (TweenCore* core = Find(*this)) TweenManager::Instance()->Restart(core, include_delay);
}
void Tween::Complete() {
  if (TweenCore* core = Find(*this)) TweenManager::Instance()->Complete(core);
}
void Tween::Kill(bool complete) {
  if (TweenCore* core = Find(*this)) TweenManager::Instance()->Kill(core, complete);
}

// --- sequences

namespace {
TweenCore* SequenceOf(const Tween& handle) {
  TweenCore* core = Find(handle);
  // A handle that no longer resolves passes through as null without a warning; only a live tween
  // of the wrong kind is reported.
  if (core && !core->is_sequence) {
    spdlog::warn("only a sequence takes other tweens");
    return nullptr;
  }
  return core;
}
void Shift(TweenCore* sequence, double by) {
  // Moves the whole time line later, keeping the gaps between entries. `last_append_at` moves too,
  // so that a later Join still starts together with the tween it was meant to accompany.
  for (auto& child : sequence->children) child.at += by;
  sequence->last_append_at += by;
  sequence->duration += static_cast<float>(by);
}
void AddCallback(TweenCore* sequence, double at, Tween::Callback callback) {
  TweenCore::Child entry;
  entry.callback = std::move(callback);
  entry.at = std::max(0.0, at);
  auto& list = sequence->children;
  // The list is kept sorted by start time, which the binary search relies on. upper_bound places
  // the entry after those with an equal time, so callbacks added for the same moment keep the
  // order they were added in.
  auto place = std::upper_bound(list.begin(), list.end(), entry.at,
                                [](double value, const TweenCore::Child& c) { return value < c.at; });
  // A callback past the end lengthens the sequence: one at 5 in a 3 second sequence makes it 5
  // seconds long.
  sequence->duration = std::max(sequence->duration, static_cast<float>(entry.at));
  list.insert(place, std::move(entry));
}
}  // namespace

Tween& Tween::Append(Tween tween) {
  TweenCore* sequence = SequenceOf(*this);
  TweenCore* child = Find(tween);
  if (!sequence || !child) return *this;
  // Read before Adopt, so that `last_append_at` receives the start given to the child even if
  // adopting changes the duration.
  double at = sequence->duration;
  size_t before = sequence->children.size();
  TweenManager::Instance()->Adopt(sequence, child, at);
  // Adopt returns nothing used here, so growth of the child list is the sign that the tween was
  // accepted. After a refusal Join keeps its earlier anchor.
  if (sequence->children.size() > before) sequence->last_append_at = at;
  return *this;
}
Tween& Tween::Join(Tween tween) {
  TweenCore* sequence = SequenceOf(*this);
  TweenCore* child = Find(tween);
  // Starts with the last appended tween, not at the end: if the duration was 1 when B was
  // appended, a joined C also starts at 1. Intervals and callbacks added since then do not move
  // that point.
  if (sequence && child) TweenManager::Instance()->Adopt(sequence, child, sequence->last_append_at);
  return *this;
}
Tween& Tween::Insert(float at_seconds, Tween tween) {
  TweenCore* sequence = SequenceOf(*this);
  TweenCore* child = Find(tween);
  if (sequence && child) TweenManager::Instance()->Adopt(sequence, child, at_seconds);
  return *this;
}
Tween& Tween::Prepend(Tween tween) {
  TweenCore* sequence = SequenceOf(*this);
  TweenCore* child = Find(tween);
  // Checked before anything moves, because Shift would otherwise leave a gap at the front if the
  // tween were then refused.
  if (!sequence || !child || sequence->started || child->parent || child->started) {
    if (sequence && child) spdlog::warn("only a fresh tween can join a sequence that has not played");
    return *this;
  }
  double span = TweenManager::Span(child);
  // An endless tween has no finite span, so the rest is moved by its delay and one pass.
  if (!std::isfinite(span)) span = child->delay + child->duration;
  Shift(sequence, span);
  TweenManager::Instance()->Adopt(sequence, child, 0);
  return *this;
}
Tween& Tween::AppendInterval(float seconds) {
  // An interval adds no entry; it just moves the end, where the next Append or AppendCallback will
  // go. Negative seconds count as 0, and a sequence that has started is left unchanged.
  if (TweenCore* sequence = SequenceOf(*this); sequence && !sequence->started)
    sequence->duration += std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::PrependInterval(float seconds) {
  if (TweenCore* sequence = SequenceOf(*this); sequence && !sequence->started)
    Shift(sequence, std::max(0.0f, seconds));
  return *this;
}
Tween& Tween::AppendCallback(Callback callback) {
  // Placed at the current end, so it comes after whatever already ends there and adds no time.
  if (TweenCore* sequence = SequenceOf(*this); sequence && !sequence->started)
    AddCallback(sequence, sequence->duration, std::move(callback));
  return *this;
}
Tween& Tween::InsertCallback(float at_seconds, Callback callback) {
  if (TweenCore* sequence = SequenceOf(*this); sequence && !sequence->started)
    AddCallback(sequence, at_seconds, std::move(callback));
  return *this;
}

// --- factories

namespace tweens {
namespace {
// Unused components are 0. Unpack reads back the same leading components, so the two must agree
// for each type.
glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
glm::vec4 Pack(glm::vec2 v) { return {v, 0, 0}; }
glm::vec4 Pack(glm::vec3 v) { return {v, 0}; }
glm::vec4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
// Declared without a body, so a value type needs its own specialisation below as well as a Pack
// overload.
template <class T>
T Unpack(const glm::vec4& v);
template <>
float Unpack<float>(const glm::vec4& v) {
  return v.x;
}
template <>
glm::vec2 Unpack<glm::vec2>(const glm::vec4& v) {
  return {v.x, v.y};
}
template <>
glm::vec3 Unpack<glm::vec3>(const glm::vec4& v) {
  return {v.x, v.y, v.z};
}
template <>
Color Unpack<Color>(const glm::vec4& v) {
  return {v.x, v.y, v.z, v.w};
}

std::pair<Tween, TweenCore*> Make(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                                  glm::vec4 end, float duration) {
  // The false asks for a plain tween rather than a sequence. The core is returned beside the
  // handle so that callers can set the mode fields without looking it up again.
  auto made = TweenManager::Get().Create(false);
  made.second->get = std::move(get);
  made.second->set = std::move(set);
  made.second->end_arg = end;
  made.second->duration = std::max(0.0f, duration);
  return made;
}

template <class T>
Tween Typed(Delegate<T()> getter, Delegate<void(T)> setter, T end, float duration) {
  // The delegates are captured by value because the tween calls them long after this function has
  // returned.
  return Make([getter] { return Pack(getter()); }, [setter](const glm::vec4& v) { setter(Unpack<T>(v)); },
              Pack(end), duration)
      .first;
}

// A tween of one node value; the node is its target.
std::pair<Tween, TweenCore*> OnNode(Node* node, glm::vec4 (*get)(const Node&),
                                    void (*set)(Node&, const glm::vec4&), glm::vec4 end, float duration) {
  // Callers that go on to use the core must test it for null; the empty handle returned here makes
  // later chained calls do nothing.
  if (!node) {
    spdlog::warn("a node tween needs a node");
    return {Tween(), nullptr};
  }
  // The lambdas hold a reference they can test instead of a raw pointer. When it is empty the
  // getter yields zeros and the setter does nothing.
  Ref<Node> ref(node);
  auto made = Make([ref, get] { return ref ? get(*ref) : glm::vec4(0); },
                   [ref, set](const glm::vec4& v) {
                     if (Node* target = ref.Get()) set(*target, v);
                   },
                   end, duration);
  // Sets the node as the target, the object that tweens::Kill passes to the manager to find tweens
  // by.
  made.first.SetTarget(node);
  return made;
}

glm::vec4 GetAnchor(const Node& n) { return Pack(n.AnchoredPosition()); }
void SetAnchor(Node& n, const glm::vec4& v) { n.SetAnchoredPosition({v.x, v.y}); }
glm::vec4 GetAnchorX(const Node& n) { return Pack(n.AnchoredPosition().x); }
// Writes one axis and reads the other back at that moment, so an X tween and a Y tween can run on
// the same node without undoing each other.
void SetAnchorX(Node& n, const glm::vec4& v) { n.SetAnchoredPosition({v.x, n.AnchoredPosition().y}); }
glm::vec4 GetAnchorY(const Node& n) { return Pack(n.AnchoredPosition().y); }
// The tweened number travels in v.x even though it is the y position, since GetAnchorY packs a
// single float.
void SetAnchorY(Node& n, const glm::vec4& v) { n.SetAnchoredPosition({n.AnchoredPosition().x, v.x}); }
glm::vec4 GetWorld(const Node& n) { return Pack(n.WorldPosition()); }
void SetWorld(Node& n, const glm::vec4& v) { n.SetWorldPosition({v.x, v.y}); }
glm::vec4 GetScale(const Node& n) { return Pack(n.LocalScale()); }
void SetScale(Node& n, const glm::vec4& v) { n.SetLocalScale(glm::vec2(v.x, v.y)); }
glm::vec4 GetRotation(const Node& n) { return Pack(n.LocalRotation()); }
void SetRotation(Node& n, const glm::vec4& v) { n.SetLocalRotation(v.x); }

Tween Punch(Node* node, glm::vec4 (*get)(const Node&), void (*set)(Node&, const glm::vec4&), glm::vec4 punch,
            float duration, int vibrato, float elasticity) {
  // The punch vector is passed in the slot of the end value; the mode set below is what marks it
  // as a punch rather than a destination.
  auto [handle, core] = OnNode(node, get, set, punch, duration);
  if (!core) return handle;
  core->mode = detail::TweenMode::kPunch;
  core->vibrato = std::max(1, vibrato);
  core->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  // Set explicitly in place of the default ease; a SetEase on the returned handle would still
  // replace it.
  core->ease = Ease::Linear;
  return handle;
}

Tween Shake(Node* node, glm::vec4 (*get)(const Node&), void (*set)(Node&, const glm::vec4&),
            glm::vec4 strength, float duration, int vibrato) {
  auto [handle, core] = OnNode(node, get, set, strength, duration);
  if (!core) return handle;
  core->mode = detail::TweenMode::kShake;
  core->ease = Ease::Linear;
  // `vibrato` counts steps per second: 10 over 0.5 seconds gives 5 steps. The minimum of 2 leaves
  // at least one point between the two ends, even for a zero duration.
  int steps = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(0.0f, duration))));
  TweenManager& manager = TweenManager::Get();
  // One point more than the steps. The first and last stay zero, so the shake starts and ends
  // without an offset.
  core->shake_points.assign(static_cast<size_t>(steps) + 1, glm::vec4(0));
  for (int i = 1; i < steps; ++i) {
    // The strength falls in a straight line: with 5 steps the inner points get 0.8, 0.6, 0.4 and
    // 0.2.
    float fade = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
    glm::vec4 noise(manager.NextRandom(), manager.NextRandom(), manager.NextRandom(), 0);
    // Multiplied component by component, so axes with no strength stay still; a rotation has
    // strength in x alone.
    core->shake_points[static_cast<size_t>(i)] = noise * strength * fade;
  }
  return handle;
}
}  // namespace

Tween To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
  return Typed<float>(std::move(getter), std::move(setter), end, duration);
}
Tween To(Delegate<glm::vec2()> getter, Delegate<void(glm::vec2)> setter, glm::vec2 end, float duration) {
  return Typed<glm::vec2>(std::move(getter), std::move(setter), end, duration);
}
Tween To(Delegate<glm::vec3()> getter, Delegate<void(glm::vec3)> setter, glm::vec3 end, float duration) {
  return Typed<glm::vec3>(std::move(getter), std::move(setter), end, duration);
}
Tween To(Delegate<Color()> getter, Delegate<void(Color)> setter, Color end, float duration) {
  return Typed<Color>(std::move(getter), std::move(setter), end, duration);
}
Tween ToAlpha(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
  Tween made = Typed<float>(std::move(getter), std::move(setter), end, duration);
  // Typed returns only the handle, so the core is looked up again to set the flag that sets alpha
  // apart from a plain float tween.
  if (TweenCore* core = TweenManager::Get().Resolve(made)) core->clamp01 = true;
  return made;
}

Tween Sequence() { return TweenManager::Get().Create(true).first; }

Tween DelayedCall(float seconds, Tween::Callback callback) {
  // A sequence with no tween in it: the interval moves the end to `seconds` and the callback lands
  // there. A negative delay puts it at 0.
  return Sequence().AppendInterval(seconds).AppendCallback(std::move(callback));
}

Tween AnchorTo(Node* node, glm::vec2 position, float duration) {
  return OnNode(node, GetAnchor, SetAnchor, Pack(position), duration).first;
}
Tween AnchorXTo(Node* node, float x, float duration) {
  return OnNode(node, GetAnchorX, SetAnchorX, Pack(x), duration).first;
}
Tween AnchorYTo(Node* node, float y, float duration) {
  return OnNode(node, GetAnchorY, SetAnchorY, Pack(y), duration).first;
}
Tween MoveTo(Node* node, glm::vec2 world_position, float duration) {
  return OnNode(node, GetWorld, SetWorld, Pack(world_position), duration).first;
}
Tween ScaleTo(Node* node, glm::vec2 scale, float duration) {
  return OnNode(node, GetScale, SetScale, Pack(scale), duration).first;
}
Tween ScaleTo(Node* node, float scale, float duration) { return ScaleTo(node, glm::vec2(scale), duration); }
Tween RotateTo(Node* node, float degrees, float duration) {
  return OnNode(node, GetRotation, SetRotation, Pack(degrees), duration).first;
}
Tween JumpTo(Node* node, glm::vec2 position, float power, int jumps, float duration) {
  auto [handle, core] = OnNode(node, GetAnchor, SetAnchor, Pack(position), duration);
  if (!core) return handle;
  // The end value stays the anchored position to land on; `power` and `jumps` only add to how it
  // gets there. Zero or negative jumps become 1.
  core->mode = detail::TweenMode::kJump;
  core->power = power;
  core->jumps = std::max(1, jumps);
  return handle;
}
Tween PunchAnchor(Node* node, glm::vec2 punch, float duration, int vibrato, float elasticity) {
  return Punch(node, GetAnchor, SetAnchor, Pack(punch), duration, vibrato, elasticity);
}
Tween PunchScale(Node* node, glm::vec2 punch, float duration, int vibrato, float elasticity) {
  return Punch(node, GetScale, SetScale, Pack(punch), duration, vibrato, elasticity);
}
Tween PunchRotation(Node* node, float degrees, float duration, int vibrato, float elasticity) {
  return Punch(node, GetRotation, SetRotation, Pack(degrees), duration, vibrato, elasticity);
}
Tween ShakeAnchor(Node* node, glm::vec2 strength, float duration, int vibrato) {
  return Shake(node, GetAnchor, SetAnchor, Pack(strength), duration, vibrato);
}
Tween ShakeScale(Node* node, glm::vec2 strength, float duration, int vibrato) {
  return Shake(node, GetScale, SetScale, Pack(strength), duration, vibrato);
}
Tween ShakeRotation(Node* node, float degrees, float duration, int vibrato) {
  return Shake(node, GetRotation, SetRotation, Pack(degrees), duration, vibrato);
}

int Kill(const Object* target, bool complete) {
  TweenManager* manager = TweenManager::Instance();
  // Without a manager there is nothing to kill, so this returns 0 and can be called when none
  // exists.
  return manager ? manager->KillTarget(target, complete) : 0;
}
void KillAll() {
  if (TweenManager* manager = TweenManager::Instance()) manager->KillAll();
}

}  // namespace tweens
}  // namespace chalk
