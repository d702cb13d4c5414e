#pragma once
// Owns and steps every tween of the scene, in Stage::kTweens. The engine host installs it once per scene; the
// tween calls install it on the current scene when nobody did. Records live in a pool (handles hold an index
// and a serial), and are recycled only after the step that killed them, so callbacks can kill anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"

namespace chalk {

class Scene;

namespace detail {

enum class TweenMode : uint8_t { kLerp, kJump, kPunch, kShake };

struct TweenCore {
  uint64_t serial = 0;
  uint32_t index = 0;  // in the pool
  bool in_use = false;
  bool is_sequence = false;
  bool killed = false;
  bool playing = true;
  bool complete = false;
  bool started = false;  // the start value was read
  bool play_fired = false;
  bool auto_kill = true;
  bool relative = false;
  bool unscaled = false;
  bool has_target = false;
  bool muted = false;  // sets nothing more: killed inside a sequence, or its setter threw
  TweenCore* parent = nullptr;
  RefBase target;
  float delay = 0;
  float duration = 0;  // one loop
  int loops = 1;
  LoopType loop_type = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  double position = 0;  // seconds since play, delay included

  // A tweener's value, as up to four channels.
  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;
  glm::vec4 end_arg{0};
  glm::vec4 start{0};
  glm::vec4 change{0};
  TweenMode mode = TweenMode::kLerp;
  float power = 0;
  int jumps = 1;
  int vibrato = 10;
  float elasticity = 1;
  std::vector<glm::vec4> shake_points;  // offsets at even steps, the first and last zero
  bool clamp01 = false;

  // A sequence's timeline, sorted by start time (stable).
  struct Child {
    TweenCore* core = nullptr;  // null for a callback
    Delegate<void()> callback;
    double at = 0;
    double last = -1;  // local time last applied; -1 before its start
  };
  std::vector<Child> children;
  double last_append_at = 0;
  int last_loop = 0;
  double last_local = 0;

  Delegate<void()> on_play, on_complete, on_update, on_kill;
};

}  // namespace detail

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Installs the manager of this scene (again: the same one).
  static TweenManager& Install(Scene& scene);
  // The current scene's manager, installing it when missing; throws without a scene.
  static TweenManager& Get();
  static TweenManager* Instance() { return instance_; }

  // Makes room for this many tweens and sequences, so that starting them later allocates nothing.
  void Reserve(int tweens, int sequences);
  // Root tweens and sequences alive.

  // Steps every playing tween by one frame.
  void Update();

  // --- used by Tween and the factories
  detail::TweenCore* Resolve(const Tween& tween) const;
  std::pair<Tween, detail::TweenCore*> Create(bool sequence);
  void Kill(detail::TweenCore* core, bool complete);
  void Complete(detail::TweenCore* core);
  void Restart(detail::TweenCore* core, bool include_delay);
  void Goto(detail::TweenCore* core, double position);
  int KillTarget(const Object* target, bool complete);
  void KillAll();
  void Adopt(detail::TweenCore* sequence, detail::TweenCore* child, double at);
  static double Span(const detail::TweenCore* core);

  // Runs a callback; an exception is logged with the target's node path.
  void Fire(const detail::TweenCore* core, const Delegate<void()>& callback, const char* what);

 private:
  void GotoTweener(detail::TweenCore* core, double position);
  void GotoSequence(detail::TweenCore* core, double position);
  void SequenceLocal(detail::TweenCore* core, double local);
  void StartTweener(detail::TweenCore* core);
  void FinishRoot(detail::TweenCore* core);
  double EndPosition(detail::TweenCore* core);
  void Sweep();

  static TweenManager* instance_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<detail::TweenCore>> pool_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> roots_;
  std::vector<uint32_t> dead_;
  uint32_t random_state_ = 0x2545F491u;

 public:
  // Deterministic noise for shakes, so runs repeat.
  float NextRandom();
};

}  // namespace chalk
