/*
 * Each scene update advances the root tweens by the frame time and writes their eased values
 * through setters, while sequences pass a local time down to their children recursively. Records
 * live in a pool, and handles reach them by index plus serial. New tweens start as roots and stop
 * being stepped directly once a sequence adopts them. Callbacks run in the middle of a step and
 * may kill or restart tweens, so killing only marks a record. The sweep at the end of the update
 * recycles it, which keeps record pointers valid throughout a step.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/core/CaughtExceptions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace chalk {

using detail::TweenCore;
using detail::TweenMode;

TweenManager* TweenManager::instance_ = nullptr;

namespace {
// Unique across managers, so a handle from a previous scene never matches a recycled record.
uint64_t g_next_serial = 1;

// Climbs from the tween through its enclosing sequences until a live node, or a component on a
// node, is found, so a child without a target is logged under its sequence's target.
std::string TargetPath(const TweenCore* core) {
  for (const TweenCore* each = core; each; each = each->parent) {
    Object* object = each->has_target ? each->target.GetObject() : nullptr;
    if (auto* node = dynamic_cast<Node*>(object)) return node->Path();
    if (auto* component = dynamic_cast<Component*>(object); component && component->GetNode())
      return component->GetNode()->Path();
  }
  return "(no target)";
}

// False when the call threw (it is logged).
template <class F>
bool Protect(const TweenCore* core, const char* what, F&& call) {
  // Nothing thrown escapes, so one failing callback, getter or setter does not end the step for
  // the remaining tweens.
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    CaughtExceptions::Note();
    spdlog::error("{} in tween {} of {}", error.what(), what, TargetPath(core));
  } catch (...) {
    CaughtExceptions::Note();
    spdlog::error("unknown exception in tween {} of {}", what, TargetPath(core));
  }
  return false;
}

// Loops count from 0, so with Yoyo loops 0, 2, 4 run forward and loops 1, 3, 5 run backward.
bool YoyoOdd(const TweenCore* core, int loop) { return core->loop_type == LoopType::Yoyo && loop % 2 == 1; }
}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  // A newer scene may have installed its manager before this one is destroyed, and that pointer
  // must survive.
  if (instance_ == this) instance_ = nullptr;
}

TweenManager& TweenManager::Install(Scene& scene) {
  if (instance_ && instance_->scene_ == &scene) return *instance_;
  // The scene's step owns the manager, so both go together.
  auto manager = std::make_shared<TweenManager>();
  manager->scene_ = &scene;
  instance_ = manager.get();
  // The lambda's shared pointer keeps the manager alive as long as the stage exists; instance_ is
  // only a raw pointer to it.
  scene.AddStage(Stage::kTweens, [manager] { manager->Update(); });
  return *manager;
}

TweenManager& TweenManager::Get() {
  if (instance_) return *instance_;
  Scene* scene = Scene::Current();
  if (!scene) throw std::logic_error("no scene: create a chalk::Scene before making tweens");
  return Install(*scene);
}

void TweenManager::Reserve(int tweens, int sequences) {
  size_t wanted = static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences));
  pool_.reserve(wanted);
  roots_.reserve(wanted);
  dead_.reserve(wanted);
  free_.reserve(wanted);
  // Only tops the pool up: a later call with smaller counts adds no records.
  while (pool_.size() < wanted) {
    auto core = std::make_unique<TweenCore>();
    core->index = static_cast<uint32_t>(pool_.size());
    if (static_cast<int>(pool_.size()) < sequences) core->children.reserve(8);
    free_.push_back(core->index);
    pool_.push_back(std::move(core));
  }
  // Hand out low indices first.
  std::sort(free_.begin(), free_.end(), std::greater<>());
}

float TweenManager::NextRandom() {
  // A xorshift generator. The state must never be 0, because 0 would stay 0 and each result would
  // be -1.
  random_state_ ^= random_state_ << 13;
  random_state_ ^= random_state_ >> 17;
  random_state_ ^= random_state_ << 5;
  // Maps the remainder 0..20000 onto -1..1 in steps of 0.0001: 0 gives -1, 10000 gives 0, 20000
  // gives 1.
  return static_cast<float>(random_state_ % 20001u) / 10000.0f - 1.0f;
}

// --- records

TweenCore* TweenManager::Resolve(const Tween& tween) const {
  if (tween.serial_ == 0 || tween.index_ >= pool_.size()) return nullptr;
  TweenCore* core = pool_[tween.index_].get();
  // A recycled record carries a new serial, so old handles fail here. The killed test covers the
  // time between Kill and Sweep, when the record is still in use under its old serial.
  if (!core->in_use || core->serial != tween.serial_ || core->killed) return nullptr;
  return core;
}

std::pair<Tween, TweenCore*> TweenManager::Create(bool sequence) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(pool_.size());
    // Records are allocated one by one, so growing the pool inside a callback does not move those
    // that a running step points to.
    pool_.push_back(std::make_unique<TweenCore>());
    pool_.back()->index = index;
  }
  TweenCore* core = pool_[index].get();
  core->serial = g_next_serial++;
  core->in_use = true;
  core->is_sequence = sequence;
  if (sequence) core->ease = Ease::Linear;
  roots_.push_back(index);
  return {Tween(index, core->serial), core};
}

// Full length including the delay, which counts once and not per loop: delay 0.5, duration 2 and 3
// loops give 6.5. Endless tweens get infinity, so the finish test in Update never passes for them.
double TweenManager::Span(const TweenCore* core) {
  if (core->loops < 0) return std::numeric_limits<double>::infinity();
  return core->delay + static_cast<double>(core->duration) * core->loops;
}

void TweenManager::Fire(const TweenCore* core, const Delegate<void()>& callback, const char* what) {
  if (!callback) return;
  Delegate<void()> copy = callback;  // the callback may replace itself
  Protect(core, what, [&copy] { copy(); });
}

// --- stepping

void TweenManager::Update() {
  const Time& time = scene_->GetTime();
  size_t count = roots_.size();  // tweens made during the step begin with the next one
  for (size_t i = 0; i < count; ++i) {
    TweenCore* core = pool_[roots_[i]].get();
    if (!core->in_use || core->killed || core->parent || !core->playing || core->complete) continue;
    if (core->has_target && !core->target) {
      Kill(core, false);
      continue;
    }
    core->position += core->unscaled ? time.unscaled_delta : time.delta;
    double span = Span(core);
    bool finished = core->position >= span;
    // Clamping the overshoot makes the last step land exactly on the end value.
    if (finished) core->position = span;
    Goto(core, core->position);
    if (core->killed) continue;
    Fire(core, core->on_update, "OnUpdate");
    if (finished && !core->killed && !core->complete && core->playing) FinishRoot(core);
  }
  Sweep();
}

void TweenManager::FinishRoot(TweenCore* core) {
  // Set before the callback so that a Restart from inside OnComplete, which clears it, is noticed
  // below and prevents the auto-kill.
  core->complete = true;
  Fire(core, core->on_complete, "OnComplete");
  // The completion may have restarted or killed it.
  if (core->complete && !core->killed && core->auto_kill) Kill(core, false);
}

void TweenManager::Goto(TweenCore* core, double position) {
  if (core->is_sequence)
    GotoSequence(core, position);
  else
    GotoTweener(core, position);
}

// Runs once per tween. Restart leaves started set, so later plays reuse this start value instead
// of reading the getter again.
void TweenManager::StartTweener(TweenCore* core) {
  core->started = true;
  glm::vec4 start(0);
  if (!core->muted && (!core->has_target || core->target))
    Protect(core, "getter", [&] { start = core->get(); });
  core->start = start;
  if (core->mode == TweenMode::kLerp || core->mode == TweenMode::kJump) {
    // With start 3 and end_arg 2, a relative tween changes by 2 and ends at 5, while an absolute
    // one changes by -1 and ends at 2.
    glm::vec4 end = core->relative ? start + core->end_arg : core->end_arg;
    core->change = end - start;
  } else {
    // Punch and shake add their offsets to start directly in ValueAt, so they have no net change.
    core->change = glm::vec4(0);
  }
}

namespace {
glm::vec4 ValueAt(const TweenCore* core, double elapsed) {
  double d = core->duration;
  int loops = core->loops;
  int loop;
  double f;
  if (d <= 0) {
    loop = loops > 0 ? loops - 1 : 0;
    f = 1;
  } else if (loops > 0 && elapsed >= d * loops) {
    loop = loops - 1;
    f = 1;
  } else {
    double whole = std::floor(elapsed / d);
    loop = static_cast<int>(std::min(whole, 1e9));
    f = (elapsed - whole * d) / d;
  }
  // Mirrors time before easing, so the way back retraces the same curve: a quarter into an odd
  // loop evaluates at 0.75.
  if (YoyoOdd(core, loop)) f = 1 - f;
  float linear = static_cast<float>(std::clamp(f, 0.0, 1.0));
  float eased = Evaluate(core->ease, linear);
  glm::vec4 base = core->start;
  // Each finished loop shifts the base by one full change: start 10 and change 5 make loop 2 run
  // from 20 to 25.
  if (core->loop_type == LoopType::Incremental) base += core->change * static_cast<float>(loop);
  glm::vec4 value = base + core->change * eased;
  switch (core->mode) {
    case TweenMode::kLerp:
      break;
    case TweenMode::kJump: {
      // The hop height follows linear time while the travel follows the ease. With 2 jumps, linear
      // 0.25 gives u = 0.5 and 4 * u * (1 - u) = 1, the full power at the top of the first hop.
      float hops = linear * static_cast<float>(core->jumps);
      float u = linear >= 1 ? 0.0f : hops - std::floor(hops);
      value.y += core->power * 4 * u * (1 - u);
      break;
    }
    case TweenMode::kPunch: {
      constexpr float kPi = 3.14159265358979f;
      float swing = std::sin(eased * kPi * static_cast<float>(core->vibrato));
      if (swing < 0) swing *= core->elasticity;
      // The factor 1 - eased fades the swings, so the value is back at start when eased reaches 1.
      // With vibrato 10, eased 0.05 is the first peak, at 0.95 of the punch.
      value = core->start + core->end_arg * ((1 - eased) * swing);
      break;
    }
    case TweenMode::kShake: {
      const auto& points = core->shake_points;
      if (points.size() < 2) break;
      float at = eased * static_cast<float>(points.size() - 1);
      // Capped so that points[i + 1] exists at the end: with 11 points, eased 1 gives at = 10, i =
      // 9 and frac = 1, which is the last point.
      size_t i = std::min(static_cast<size_t>(at), points.size() - 2);
      float frac = at - static_cast<float>(i);
      value = core->start + points[i] + (points[i + 1] - points[i]) * frac;
      break;
    }
  }
  if (core->clamp01) value.x = std::clamp(value.x, 0.0f, 1.0f);
  return value;
}
}  // namespace

void TweenManager::GotoTweener(TweenCore* core, double position) {
  core->position = position;
  bool before_start = position < core->delay;
  // The getter is not read during the first delay. After a restart with delay the tween has
  // already started, so it goes on and holds its first value until the delay ends.
  if (before_start && !core->started) return;
  // Comes before OnPlay, so a change that callback makes to the value does not alter the start.
  if (!core->started) StartTweener(core);
  if (!before_start && !core->play_fired) {
    core->play_fired = true;
    Fire(core, core->on_play, "OnPlay");
    if (core->killed) return;
  }
  if (core->muted || (core->has_target && !core->target)) return;
  glm::vec4 value = ValueAt(core, before_start ? 0.0 : position - core->delay);
  // A setter that threw once goes quiet rather than logging every frame; the timing carries on.
  if (!Protect(core, "setter", [&] { core->set(value); })) core->muted = true;
}

void TweenManager::GotoSequence(TweenCore* core, double position) {
  core->position = position;
  if (position < core->delay) return;  // rewinding is Restart's work
  core->started = true;
  if (!core->play_fired) {
    core->play_fired = true;
    Fire(core, core->on_play, "OnPlay");
    if (core->killed) return;
  }
  double elapsed = position - core->delay;
  double d = core->duration;
  int loops = core->loops;
  int loop;
  double local;
  if (d <= 0) {
    loop = 0;
    local = 0;
  } else if (loops > 0 && elapsed >= d * loops) {
    loop = loops - 1;
    local = d;
  } else {
    double whole = std::floor(elapsed / d);
    loop = static_cast<int>(std::min(whole, 1e9));
    local = elapsed - whole * d;
  }
  // Time went back to an earlier loop, so everything is rewound and the loops are replayed from 0.
  if (loop < core->last_loop) {
    SequenceLocal(core, -1);
    core->last_loop = 0;
  }
  int crossings = 0;
  while (core->last_loop < loop) {
    // Runs the rest of the old loop first; otherwise a step that crosses the boundary would skip
    // children and callbacks near its end.
    SequenceLocal(core, YoyoOdd(core, core->last_loop) ? 0 : d);  // finish the loop
    if (core->killed) return;
    ++core->last_loop;
    // Bounds the work of one huge step: after 65 loops have been finished it jumps straight to the
    // current one.
    if (++crossings > 64) core->last_loop = loop;  // loops skipped within one step are not replayed
    // Rewinding marks children as not reached, so their callbacks can fire again in the next loop.
    // Yoyo skips this because its next loop runs back from where this one ended.
    if (core->loop_type != LoopType::Yoyo) SequenceLocal(core, -1);
  }
  // With Yoyo, d = 2 and elapsed 2.5, loop is 1 and local 0.5, so the children are placed at 1.5.
  SequenceLocal(core, YoyoOdd(core, loop) ? d - local : local);
}

// Brings the children to a local time; -1 lies before them all and rewinds the sequence. Children
// are sorted by start, and going backward visits them in reverse, so when several drive one value
// the earliest child's start value is written last.
void TweenManager::SequenceLocal(TweenCore* core, double local) {
  bool forward = local >= core->last_local;
  size_t n = core->children.size();
  for (size_t k = 0; k < n; ++k) {
    auto& child = core->children[forward ? k : n - 1 - k];
    double span = child.core ? Span(child.core) : 0.0;
    // The child's own time, -1 before it begins and capped at its span. For a child at 1 with span
    // 2, local 0.5 gives -1, local 2 gives 1 and local 5 gives 2.
    double now = local < child.at ? -1.0 : std::min(local - child.at, span);
    // Children still waiting or already at their end are left alone, so a finished child does not
    // overwrite a later one that drives the same value.
    if (now == child.last) continue;
    double before = child.last;
    child.last = now;
    if (!child.core) {
      // Fires only when passed going forward, not on rewinds or backward Yoyo loops.
      if (forward && before < 0) Fire(core, child.callback, "callback");
    } else if (now < 0) {
      TweenCore* nested = child.core;
      // Lets OnPlay fire again when the child is next reached.
      nested->play_fired = false;
      nested->position = 0;
      if (nested->is_sequence) {
        SequenceLocal(nested, -1);
        nested->last_loop = 0;
      } else if (nested->started && !nested->muted && (!nested->has_target || nested->target)) {
        glm::vec4 value = ValueAt(nested, 0);
        Protect(nested, "setter", [&] { nested->set(value); });
      }
    } else {
      Goto(child.core, now);
      // Children never pass through FinishRoot, so their OnComplete fires here, on the step that
      // first reaches the span.
      if (forward && before < span && now >= span) Fire(child.core, child.core->on_complete, "OnComplete");
    }
    if (core->killed) return;
  }
  core->last_local = local;
}

// --- control

// Endless tweens end with the loop they are in.
double TweenManager::EndPosition(TweenCore* core) {
  // Turns an endless tween into a finite one by writing the count back: duration 2, no delay and
  // position 5 give 3 loops and an end at 6.
  if (core->loops < 0) {
    double elapsed = std::max(0.0, core->position - core->delay);
    double loop = core->duration > 0 ? std::floor(elapsed / core->duration) : 0;
    core->loops = static_cast<int>(std::min(loop, 1e9)) + 1;
  }
  return Span(core);
}

void TweenManager::Kill(TweenCore* core, bool complete) {
  if (!core->in_use || core->killed) return;
  if (core->parent) {
    // A child is only silenced, and complete is ignored for it, because removing it would change
    // what the sequence plays.
    core->muted = true;  // the sequence keeps its timing
    return;
  }
  if (complete && !core->complete) {
    double end = EndPosition(core);
    Goto(core, end);
    if (core->killed) return;
    core->complete = true;
    Fire(core, core->on_complete, "OnComplete");
    if (core->killed) return;
  }
  // The list grows while it is walked, so sequences nested at any depth are killed with their
  // root. OnKill fires only for the root.
  std::vector<TweenCore*> doomed{core};
  for (size_t i = 0; i < doomed.size(); ++i) {
    TweenCore* each = doomed[i];
    // Marked before OnKill runs, so handles to these tweens are already inert inside that
    // callback.
    each->killed = true;
    each->playing = false;
    dead_.push_back(each->index);
    for (auto& child : each->children)
      if (child.core) doomed.push_back(child.core);
  }
  Fire(core, core->on_kill, "OnKill");
}

void TweenManager::Complete(TweenCore* core) {
  if (core->parent || core->complete || core->killed) return;
  double end = EndPosition(core);
  core->position = end;
  Goto(core, end);
  if (!core->killed) FinishRoot(core);
}

void TweenManager::Restart(TweenCore* core, bool include_delay) {
  if (core->parent) return;
  core->complete = false;
  core->playing = true;
  core->play_fired = false;
  if (core->is_sequence) {
    // Rewinds the children at once, so the first values show before the next update.
    SequenceLocal(core, -1);
    core->last_loop = 0;
  } else if (core->started && !core->muted && (!core->has_target || core->target)) {
    glm::vec4 value = ValueAt(core, 0);
    Protect(core, "setter", [&] { core->set(value); });
  }
  core->position = include_delay ? 0.0 : core->delay;
  // Position equals the delay here, so this starts the tween if needed and fires OnPlay within the
  // call.
  if (!include_delay && core->delay > 0) Goto(core, core->position);
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  const void* token = target->Life().get();
  int count = 0;
  size_t size = pool_.size();
  // Searches the pool and not roots_, so tweens inside sequences are found too.
  for (size_t i = 0; i < size; ++i) {
    TweenCore* core = pool_[i].get();
    if (!core->in_use || core->killed || !core->has_target || core->target.Token() != token) continue;
    Kill(core, complete);
    ++count;
  }
  return count;
}

void TweenManager::KillAll() {
  for (size_t i = 0; i < pool_.size(); ++i) {
    TweenCore* core = pool_[i].get();
    // Children are skipped because killing their root takes them along.
    if (core->in_use && !core->killed && !core->parent) Kill(core, false);
  }
}

void TweenManager::Adopt(TweenCore* sequence, TweenCore* child, double at) {
  // Walks up the enclosing sequences as well, since adopting any of them would close a loop and
  // make the recursion endless.
  for (const TweenCore* up = sequence; up; up = up->parent)
    if (up == child) {
      spdlog::warn("a sequence cannot hold itself");
      return;
    }
  if (child->parent || child->started || child->position > 0) {
    spdlog::warn("only a fresh tween can join a sequence");
    return;
  }
  if (sequence->started) {
    spdlog::warn("a sequence cannot change once it plays");
    return;
  }
  child->parent = sequence;
  // An infinite span would make the sequence's duration infinite.
  if (child->loops < 0) child->loops = 1;
  TweenCore::Child entry;
  entry.core = child;
  entry.at = std::max(0.0, at);
  auto& list = sequence->children;
  // upper_bound places a child after those with the same start, so ties run in the order they were
  // added.
  auto place = std::upper_bound(list.begin(), list.end(), entry.at,
                                [](double value, const TweenCore::Child& c) { return value < c.at; });
  list.insert(place, std::move(entry));
  // A child at 1 with delay 0.5, duration 1 and 2 loops has span 2.5 and extends the sequence to
  // at least 3.5.
  sequence->duration =
      static_cast<float>(std::max<double>(sequence->duration, std::max(0.0, at) + Span(child)));
}

void TweenManager::Sweep() {
  for (uint32_t index : dead_) {
    TweenCore* core = pool_[index].get();
    if (!core->in_use) continue;
    // The emptied vector is put back after the reset so that its capacity is reused by the next
    // sequence in this record.
    auto children = std::move(core->children);
    children.clear();
    *core = TweenCore{};
    core->index = index;
    core->children = std::move(children);
    free_.push_back(index);
  }
  dead_.clear();
  // Also drops tweens that a sequence has adopted; until then Update skips them by their parent.
  std::erase_if(roots_, [this](uint32_t index) {
    const TweenCore* core = pool_[index].get();
    return !core->in_use || core->killed || core->parent;
  });
}

}  // namespace chalk
