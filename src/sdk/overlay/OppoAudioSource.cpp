/*
 * Fades the source's own volume field through a tween that has the source as its target, which is
 * what DOKill stops it by.
 */
#include "sdk/overlay/OppoAudioSource.h"

#include "engine/core/ComponentRegistry.h"

namespace chalk {

REGISTER_COMPONENT(OppoAudioSource);

Tween OppoAudioSource::DOFade(float endValue, float duration) {
  // Nothing reads its value; its address serves as the delegates' tag.
  static const char tag = 0;
  auto getter = Delegate<float()>::Owned(this, &tag, [this] { return _volume; });
  auto setter = Delegate<void(float)>::Owned(this, &tag, [this](float value) { _volume = value; });
  return tweens::To(getter, setter, endValue, duration).SetTarget(this);
}

void OppoAudioSource::DOKill(bool complete) { tweens::Kill(this, complete); }

}  // namespace chalk
