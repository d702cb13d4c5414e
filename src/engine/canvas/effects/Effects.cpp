/*
 * Draws three animated canvas effects: a ribbon behind a moving node, a burst of particles and a
 * band of light sweeping over a rectangle. Each advances its state once per frame and marks itself
 * dirty, and BuildMesh then derives the geometry from that state alone. Trail and Particles run on
 * game time, Shine on unscaled time, so a slowed or paused game does not hold the shine back. For
 * Particles and Shine, OnEnable only notes a pending start, which the next Update carries out.
 */
#include "engine/canvas/effects/Effects.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>
#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"

namespace chalk {

REGISTER_COMPONENT(Trail);
REGISTER_COMPONENT(Particles);
REGISTER_COMPONENT(Shine);

namespace {
constexpr float kPi = 3.14159265358979f;

double GameTime() { return Scene::Current() ? Scene::Current()->GetTime().time : 0.0; }
float GameDelta() { return Scene::Current() ? Scene::Current()->GetTime().delta : 0.0f; }
float RealDelta() { return Scene::Current() ? Scene::Current()->GetTime().unscaled_delta : 0.0f; }

// A null texture has two meanings, which callers tell apart by the name: an empty name draws plain
// colour, while a name without a texture draws nothing.
Texture* TextureOf(const Sprite* sprite, glm::vec4& uv) {
  uv = {0, 0, 1, 1};
  if (!sprite) return nullptr;
  uv = sprite->uv;
  return sprite->source ? sprite->source->Get() : nullptr;
}

Color WithAlpha(Color color, float alpha) {
  color.a = std::clamp(alpha, 0.0f, 1.0f);
  return color;
}
}  // namespace

const Sprite* SpriteSlot::Get(const std::string& name, const Node* where) {
  if (name == resolved_) return sprite_;
  // Stored before the look-up, so an unknown name is searched for and logged once, not on each
  // frame.
  resolved_ = name;
  sprite_ = nullptr;
  if (name.empty()) return nullptr;
  sprite_ = Assets::Instance().FindSprite(name);
  if (!sprite_) spdlog::error("unknown sprite {} on {}", name, where ? where->Path() : std::string("?"));
  return sprite_;
}

// --- Trail

void Trail::LateUpdate() {
  double now = GameTime();
  Node* node = GetNode();
  // Points are appended in time order, so the expired ones form a prefix. They age out even when
  // emitting is off.
  size_t old = 0;
  while (old < points_.size() && now - points_[old].time > time) ++old;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(old));
  // The last point in local space is its offset from the node's origin, so minDistance counts in
  // the node's own units.
  if (emitting && (points_.empty() || glm::length(node->WorldToLocal(points_.back().world)) >= minDistance))
    points_.push_back({node->WorldPosition(), now});
  SetDirty();
}

void Trail::BuildMesh(Mesh& mesh) {
  if (points_.empty() || time <= 0) return;
  Node* node = GetNode();
  double now = GameTime();
  struct Sample {
    glm::vec2 at;
    float age;  // 0 at the head, 1 at the end of life
  };
  // Samples run from newest to oldest, starting at the node itself so the ribbon stays attached
  // between recorded points.
  std::vector<Sample> samples{{{0, 0}, 0}};
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    glm::vec2 at = node->WorldToLocal(it->world);
    // Near-coincident points would give no usable direction for the ribbon's edge.
    if (glm::length(at - samples.back().at) < 0.01f) continue;
    samples.push_back({at, std::clamp(static_cast<float>((now - it->time) / time), 0.0f, 1.0f)});
  }
  if (samples.size() < 2) return;
  glm::vec4 uv;
  Texture* texture = TextureOf(slot_.Get(sprite, node), uv);
  if (!sprite.empty() && !texture) return;
  size_t n = samples.size();
  std::vector<LocalVertex> left(n), right(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a sample comes from its two neighbours, which smooths the bends; the first
    // and last sample use themselves in place of the missing one.
    glm::vec2 ahead = samples[i == 0 ? 0 : i - 1].at, behind = samples[i + 1 < n ? i + 1 : i].at;
    glm::vec2 along = ahead - behind;
    float length = glm::length(along);
    glm::vec2 normal = length > 1e-6f ? glm::vec2(-along.y, along.x) / length : glm::vec2(0, 1);
    // With startWidth 10 and endWidth 2, a sample at age 0.5 is 6 wide, so half is 3.
    float half = (startWidth + (endWidth - startWidth) * samples[i].age) * 0.5f;
    Color shade = WithAlpha(color, color.a * (1 - samples[i].age));
    // The texture is spread by sample index, not by distance. At least two samples remain here, so
    // n - 1 is not zero.
    float u = uv.x + (uv.z - uv.x) * static_cast<float>(i) / static_cast<float>(n - 1);
    left[i] = {samples[i].at + normal * half, shade, {u, uv.y}};
    right[i] = {samples[i].at - normal * half, shade, {u, uv.w}};
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    mesh.AddTriangle(texture, left[i], right[i], left[i + 1]);
    mesh.AddTriangle(texture, right[i], right[i + 1], left[i + 1]);
  }
}

// --- Particles

float Particles::Random() {
  // xorshift64*: small, and the same burst for the same seed.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  // The top 24 bits fit a float exactly, giving a value from 0 up to but not including 1.
  return static_cast<float>((state_ * 2685821657736338717ULL) >> 40) / static_cast<float>(1 << 24);
}

void Particles::Play() {
  // Drops a start still pending from OnEnable, so that the next Update does not restart this
  // burst.
  play_pending_ = false;
  state_ = seed != 0 ? static_cast<uint64_t>(seed) : static_cast<uint64_t>(Id()) * 0x9E3779B97F4A7C15ULL;
  // A zero state would stay zero for good under the shifts.
  if (state_ == 0) state_ = 1;
  particles_.clear();
  for (int i = 0; i < std::max(0, count); ++i) {
    Particle p;
    // The order of the Random calls (life, angle, speed, size) is part of what a seed means;
    // reordering them changes each seeded burst. The lower bound keeps BuildMesh from dividing by
    // zero.
    p.life = std::max(0.01f, lifetime.x + (lifetime.y - lifetime.x) * Random());
    // Direction 90 with spread 40 gives angles from 70 to 110 degrees.
    float radians = (direction + (Random() - 0.5f) * spread) * kPi / 180;
    float v = speed.x + (speed.y - speed.x) * Random();
    p.position = {0, 0};
    p.velocity = glm::vec2(std::cos(radians), std::sin(radians)) * v;
    p.size = size.x + (size.y - size.x) * Random();
    p.age = 0;
    particles_.push_back(p);
  }
  playing_ = true;
  SetDirty();
}

int Particles::AliveCount() const { return static_cast<int>(particles_.size()); }

void Particles::OnEnable() { play_pending_ = playOnEnable; }

void Particles::Update() {
  if (play_pending_) {
    play_pending_ = false;
    Play();
  }
  if (!playing_) return;
  float dt = GameDelta();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position: from rest, gravity -100 and a step of 0.1 give velocity
    // -10 and a move of -1.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // Must precede the return below, so the mesh also loses the last particles.
  SetDirty();
  if (!particles_.empty()) return;
  // Cleared before the end action, which thus runs once per burst. A count of zero gets here too,
  // on the first Update after Play.
  playing_ = false;
  switch (whenDone) {
    case ParticlesEnd::Disable:
      SetEnabled(false);
      break;
    case ParticlesEnd::Destroy:
      GetNode()->Destroy();
      break;
    case ParticlesEnd::Keep:
      break;
  }
}

void Particles::BuildMesh(Mesh& mesh) {
  if (particles_.empty()) return;
  glm::vec4 uv;
  Texture* texture = TextureOf(slot_.Get(sprite, GetNode()), uv);
  if (!sprite.empty() && !texture) return;
  // Positions are local to the node, so the whole burst moves with it, unlike a trail's world
  // points.
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // Size 20 with endScale 0.5 is 15 wide at half its life, so half is 7.5.
    float half = p.size * (1 + (endScale - 1) * t) * 0.5f;
    Color shade = WithAlpha(color, fade ? color.a * (1 - t) : color.a);
    mesh.AddQuad(texture, Rect{p.position - glm::vec2(half), p.position + glm::vec2(half)}, uv, shade);
  }
}

// --- Shine

void Shine::Play() {
  play_pending_ = false;
  playing_ = true;
  // Negative clock time is waiting time. Progress -1 hides the band until the clock reaches zero.
  clock_ = -delay;
  progress_ = clock_ < 0 ? -1.0f : 0.0f;
  SetDirty();
}

void Shine::Stop() {
  playing_ = false;
  progress_ = -1;
  SetDirty();
}

void Shine::OnEnable() { play_pending_ = playOnEnable; }

void Shine::Update() {
  if (play_pending_) {
    play_pending_ = false;
    Play();
  }
  if (!playing_) return;
  float length = std::max(duration, 1e-3f);
  clock_ += RealDelta();
  if (clock_ >= length) {
    if (loop) {
      // Keeps the overshoot, so the rhythm does not drift: with duration 1 and interval 2, a clock
      // of 1.05 becomes -1.95.
      clock_ -= length + std::max(0.0f, interval);
    } else {
      playing_ = false;
      progress_ = 1;
      SetDirty();
      return;
    }
  }
  progress_ = clock_ < 0 ? -1.0f : clock_ / length;
  SetDirty();
}

void Shine::BuildMesh(Mesh& mesh) {
  if (progress_ < 0 || progress_ >= 1 || width <= 0) return;
  Rect rect = GetNode()->LocalRect();
  float radians = angle * kPi / 180;
  // Angle 0 gives (1, 0), an upright band moving towards larger x.
  glm::vec2 normal{std::cos(radians), -std::sin(radians)};  // across the band
  // The corners go round the rectangle in order, as clip treats successive points as edges.
  std::vector<glm::vec2> corners{rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
  float lowest = 1e30f, highest = -1e30f;
  for (glm::vec2 c : corners) {
    lowest = std::min(lowest, glm::dot(c, normal));
    highest = std::max(highest, glm::dot(c, normal));
  }
  float half = width * 0.5f;
  // The band starts and ends just outside the rectangle. For x from 0 to 100, width 20 and angle
  // 0, the middle runs from -10 to 110 and is at 50 halfway.
  float middle = lowest - half + (highest - lowest + width) * progress_;
  // Keeps the part of a convex polygon where sign * (dot(p, normal) - k) >= 0.
  auto clip = [&](const std::vector<glm::vec2>& polygon, float k, float sign) {
    std::vector<glm::vec2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      float da = sign * (glm::dot(a, normal) - k), db = sign * (glm::dot(b, normal) - k);
      if (da >= 0) kept.push_back(a);
      // The edge crosses the line, so the signs differ and the divisor is not zero. With da 3 and
      // db -1 the cut lies at 0.75 of the edge.
      if ((da >= 0) != (db >= 0)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    return kept;
  };
  auto vertex = [&](glm::vec2 p) {
    // Full at the middle and zero at the band's edges; at width 20, a point 5 away gets 0.5.
    float strength = 1 - std::abs(glm::dot(p, normal) - middle) / half;
    return LocalVertex{p, WithAlpha(color, color.a * intensity * std::max(0.0f, strength)), {0.5f, 0.5f}};
  };
  // Two halves, so the brightness rises and falls linearly across the band.
  for (float side : {-1.0f, 1.0f}) {
    auto part = clip(corners, middle, side);
    part = clip(part, middle + side * half, -side);
    // Clipping keeps the polygon convex, so a fan from its first vertex covers it. Fewer than
    // three vertices add nothing.
    for (size_t i = 1; i + 1 < part.size(); ++i)
      mesh.AddTriangle(nullptr, vertex(part[0]), vertex(part[i]), vertex(part[i + 1]));
  }
}

}  // namespace chalk
