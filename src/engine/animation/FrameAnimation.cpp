/*
 * Adds up step time, turns it into a frame index and hands that sprite to a property setter;
 * shown_ keeps the index last shown, so a repeated index does nothing.
 */
#include "engine/animation/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/animation/AnimProperties.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Node.h"

namespace chalk {

REGISTER_COMPONENT(FrameAnimation);

void FrameAnimation::OnEnable() {
  AnimationSystem::Get().Add(
      this, [](Component& self, float delta) { static_cast<FrameAnimation&>(self).Step(delta); });
  if (shown_ < 0) Restart();
}

void FrameAnimation::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::Instance()) system->Remove(this);
}

void FrameAnimation::Restart() {
  time_ = 0;
  // Without this, Show(0) would do nothing when frame 0 is already showing.
  shown_ = -1;
  Show(0);
}

bool FrameAnimation::IsFinished() const {
  return !loop && (sprites.empty() || time_ * fps >= static_cast<double>(sprites.size()));
}

void FrameAnimation::Step(float delta) {
  if (sprites.empty() || fps <= 0) return;
  time_ += delta;
  double frame = std::floor(time_ * fps);
  int count = static_cast<int>(sprites.size());
  // With 3 sprites, frame 7 gives index 1 when looping and 2 otherwise.
  int index =
      loop ? static_cast<int>(std::fmod(frame, count)) : static_cast<int>(std::min<double>(frame, count - 1));
  Show(index);
}

void FrameAnimation::Show(int index) {
  if (index == shown_ || index < 0 || index >= static_cast<int>(sprites.size())) return;
  shown_ = index;
  auto setter = AnimProperties::FindSprite(property);
  if (!setter) {
    spdlog::warn("frame animation on {} drives unknown property {}", GetNode()->Path(), property);
    // An empty list makes Step return early, so the warning is not repeated each step, and a
    // non-looping animation counts as finished.
    sprites.clear();
    return;
  }
  setter(*GetNode(), sprites[static_cast<size_t>(index)]);
}

}  // namespace chalk
