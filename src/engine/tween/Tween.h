#pragma once
// Tweens: a value driven from its current state to an end over time, and sequences of them.
//
//   tweens::ScaleTo(node, 1.2f, 0.3f).SetEase(Ease::OutBack).OnComplete(Delegate<void()>(this,
//   &Card::Landed)); Tween open =
//   tweens::Sequence().Append(tweens::FadeTo(...)).Join(tweens::ScaleTo(...)).SetAutoKill(false);
//
// A Tween is a handle: copy it freely. Once its tween is killed (by Kill, by finishing with auto-kill on, or
// because its target died) the handle is inert and every call on it does nothing. Values are read when the
// tween first starts (after its delay), so a tween built now starts from wherever the value is by then;
// Restart goes back to that first start value. Nothing runs inside the creating call: the first step comes
// with the next tween update (Stage::kTweens), an empty sequence completes there too.
//
// Tweens inside a sequence are driven by it: control the sequence, not them. Endless loops count as one loop
// inside a sequence. A sequence keeps going when a tween's target inside it dies (that tween goes quiet).

#include <cstdint>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/tween/Ease.h"

namespace chalk {

class Node;

CHALK_ENUM(LoopType, Restart, Yoyo, Incremental);

class Tween {
 public:
  using Callback = Delegate<void()>;

  Tween() = default;

  // --- state
  // Not killed (a completed tween with auto-kill off stays active).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds without the delay; with loops, -1 when endless.
  float Duration(bool include_loops = true) const;
  // Seconds played since the delay ended; without loops, within the current loop.
  float Elapsed(bool include_loops = true) const;

  // --- settings (before it starts)
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // count: number of plays, -1 for endless.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs on real frame time, ignoring the time scale.
  Tween& SetUnscaled(bool unscaled = true);
  // Off: the tween stays after completing so it can be restarted (screens keep their open and close
  // sequences).
  Tween& SetAutoKill(bool auto_kill);
  // Kill-by-target finds it; it is killed silently when the target dies.
  Tween& SetTarget(const Object* target);

  // --- callbacks (each replaces the previous one)
  // After the delay, at the first start and after each restart, and when resumed from a pause.
  Tween& OnPlay(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnKill(Callback callback);
  template <class F>
  requires(!std::is_convertible_v<F, Callback>) Tween& OnComplete(F function) {
    return OnComplete(Callback::Lambda(std::move(function)));
  }
  template <class F>
  requires(!std::is_convertible_v<F, Callback>) Tween& OnPlay(F function) {
    return OnPlay(Callback::Lambda(std::move(function)));
  }
  template <class F>
  requires(!std::is_convertible_v<F, Callback>) Tween& OnUpdate(F function) {
    return OnUpdate(Callback::Lambda(std::move(function)));
  }

  // --- control
  void Play();
  void Pause();
  // Back to the first start value and playing again (with its delay when include_delay).
  void Restart(bool include_delay = true);
  // Jumps to the end and calls OnComplete (then kills it if auto-kill is on).
  void Complete();
  void Kill(bool complete = false);

  // --- sequences (tweens added must be fresh: not started, not in another sequence)
  Tween& Append(Tween tween);
  // Starts with the previously appended or joined tween.
  Tween& Join(Tween tween);
  Tween& Insert(float at_seconds, Tween tween);
  Tween& Prepend(Tween tween);
  Tween& AppendInterval(float seconds);
  Tween& PrependInterval(float seconds);
  Tween& AppendCallback(Callback callback);
  Tween& InsertCallback(float at_seconds, Callback callback);
  template <class F>
  requires(!std::is_convertible_v<F, Callback>) Tween& AppendCallback(F function) {
    return AppendCallback(Callback::Lambda(std::move(function)));
  }

  bool operator==(const Tween& other) const { return serial_ == other.serial_; }
  explicit operator bool() const { return IsActive(); }

 private:
  friend class TweenManager;
  Tween(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
  uint32_t index_ = 0;
  uint64_t serial_ = 0;  // unique per tween ever made; 0 is no tween
};

namespace tweens {

// --- any value through a getter and a setter
Tween To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration);
Tween To(Delegate<glm::vec2()> getter, Delegate<void(glm::vec2)> setter, glm::vec2 end, float duration);
Tween To(Delegate<glm::vec3()> getter, Delegate<void(glm::vec3)> setter, glm::vec3 end, float duration);
Tween To(Delegate<Color()> getter, Delegate<void(Color)> setter, Color end, float duration);
// An alpha (kept within 0..1): graphics and groups hand over their getter and setter.
Tween ToAlpha(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration);

// An empty sequence to fill with Append and friends.
Tween Sequence();
// Calls back after a delay in scaled seconds (a sequence holding just an interval and the callback).
Tween DelayedCall(float seconds, Tween::Callback callback);

// --- nodes (the node is the target)
Tween AnchorTo(Node* node, glm::vec2 anchored_position, float duration);
Tween AnchorXTo(Node* node, float x, float duration);
Tween AnchorYTo(Node* node, float y, float duration);
Tween MoveTo(Node* node, glm::vec2 world_position, float duration);
Tween ScaleTo(Node* node, glm::vec2 scale, float duration);
Tween ScaleTo(Node* node, float scale, float duration);
Tween RotateTo(Node* node, float degrees, float duration);
// Hops to the anchored position, each hop rising by power.
Tween JumpTo(Node* node, glm::vec2 anchored_position, float power, int jumps, float duration);
// Swings out by punch and back, vibrato swings in all; elasticity 0..1 scales the back-swings.
Tween PunchAnchor(Node* node, glm::vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Node* node, glm::vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Node* node, float degrees, float duration, int vibrato = 10, float elasticity = 1);
// Random offsets that fade out, vibrato of them a second; ends where it began.
Tween ShakeAnchor(Node* node, glm::vec2 strength, float duration, int vibrato = 10);
Tween ShakeScale(Node* node, glm::vec2 strength, float duration, int vibrato = 10);
Tween ShakeRotation(Node* node, float degrees, float duration, int vibrato = 10);

// Kills every tween whose target is this object; returns how many. Inside a sequence they only go quiet.
int Kill(const Object* target, bool complete = false);
void KillAll();

}  // namespace tweens
}  // namespace chalk
