#pragma once
// Canvas effects that draw themselves: a fading ribbon behind a moving node, a one-shot burst of sprite
// particles, and a band of light sweeping across an image. None of them takes touches.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/canvas/Graphic.h"
#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"

namespace chalk {

// A sprite by name, looked up once (null when the name is empty or unknown; unknown names are logged).
class SpriteSlot {
 public:
  const Sprite* Get(const std::string& name, const Node* where);

 private:
  std::string resolved_;
  const Sprite* sprite_ = nullptr;
};

// The node's past positions as a triangle strip that narrows and fades towards its tail. Points are kept in
// world space, so the ribbon stays where the node was; each lives `time` seconds of game time.
class Trail : public Graphic {
 public:
  Trail() { raycastTarget = false; }
  float time = 0.4f;
  float startWidth = 16, endWidth = 0;  // canvas pixels at the head and at the tail
  float minDistance = 4;                // canvas pixels between recorded points
  bool emitting = true;
  std::string sprite;  // stretched along the ribbon; empty for a flat colour
  FIELDS_WITH_BASE(Graphic, time, startWidth, endWidth, minDistance, emitting, sprite)

  void Clear() {
    points_.clear();
    SetDirty();
  }
  int PointCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override { Clear(); }
  void LateUpdate() override;
  bool HitTest(glm::vec2) const override { return false; }

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  struct Point {
    glm::vec2 world;
    double time;
  };
  std::vector<Point> points_;  // oldest first
  SpriteSlot slot_;
};

CHALK_ENUM(ParticlesEnd, Disable, Destroy, Keep);

// One burst of sprite particles from the node's pivot: each flies off with its own speed and direction,
// falls with gravity, and shrinks and fades over its life. When the last one is gone the component disables
// itself (enable it again to replay), destroys its node, or just stays.
class Particles : public Graphic {
 public:
  Particles() { raycastTarget = false; }
  std::string sprite;
  int count = 20;
  glm::vec2 lifetime{0.6f, 1.0f};  // seconds, smallest and largest
  glm::vec2 speed{200, 400};       // canvas pixels a second
  float direction = 90;            // degrees, anticlockwise from the right
  float spread = 360;              // degrees around the direction
  glm::vec2 gravity{0, -600};      // canvas pixels a second squared
  glm::vec2 size{16, 24};          // canvas pixels, smallest and largest
  float endScale = 0.3f;           // size at the end of life, as a share of the start
  bool fade = true;
  bool playOnEnable = true;
  ParticlesEnd whenDone = ParticlesEnd::Disable;
  int seed = 0;  // 0: a seed of its own
  FIELDS_WITH_BASE(Graphic, sprite, count, lifetime, speed, direction, spread, gravity, size, endScale, fade,
                   playOnEnable, whenDone, seed)

  void Play();
  bool IsPlaying() const { return playing_; }
  int AliveCount() const;

  void OnEnable() override;
  void Update() override;
  bool HitTest(glm::vec2) const override { return false; }

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  struct Particle {
    glm::vec2 position, velocity;
    float age, life, size;
  };
  float Random();
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool play_pending_ = false;  // enabled: plays at the next update, once the fields are set
  uint64_t state_ = 0;
  SpriteSlot slot_;
};

// A soft diagonal band of light that sweeps once across the node's rectangle (put it on the image's node,
// after the image), or again and again with a pause between sweeps. The band is clipped to the rectangle.
class Shine : public Graphic {
 public:
  Shine() { raycastTarget = false; }
  float width = 40;       // canvas pixels across the band
  float angle = 20;       // degrees the band leans from upright
  float duration = 0.6f;  // seconds of one sweep
  float delay = 0;        // before the first sweep
  float interval = 2;     // pause between sweeps when looping
  bool loop = false;
  bool playOnEnable = true;
  float intensity = 0.6f;  // alpha at the band's middle
  FIELDS_WITH_BASE(Graphic, width, angle, duration, delay, interval, loop, playOnEnable, intensity)

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Where the sweep is: 0 before the band enters, 1 once it left; below 0 while waiting.
  float Progress() const { return progress_; }

  void OnEnable() override;
  void Update() override;
  bool HitTest(glm::vec2) const override { return false; }

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  bool playing_ = false;
  bool play_pending_ = false;
  float clock_ = 0;
  float progress_ = -1;
};

}  // namespace chalk
