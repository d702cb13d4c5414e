/*
 * Builds tweens from a getter and a setter for values held by UI objects or, in IntTo, by the
 * tween itself. The targets are held through Refs, so a tween that outlasts its object writes
 * nothing.
 */
#include "ui/widgets/Tweens.h"

#include <cmath>
#include <memory>

#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Graphic.h"

namespace chalk::ui_tweens {

Tween ColorTo(Graphic* graphic, Color end, float duration) {
  Ref<Graphic> target = graphic;
  static const char tag = 0;
  // The start colour comes from the graphic itself, so a caller sets it before the tween reads it,
  // as the start screen does.
  auto getter = Delegate<Color()>::Owned(graphic, &tag,
                                         [target] { return target ? target->GetColor() : Color::White(); });
  auto setter = Delegate<void(Color)>::Owned(graphic, &tag, [target](Color value) {
    if (Graphic* g = target.Get()) g->SetColor(value);
  });
  return tweens::To(getter, setter, end, duration).SetTarget(graphic);
}

Tween FadeTo(CanvasGroup* group, float end, float duration) {
  Ref<CanvasGroup> target = group;
  static const char tag = 0;
  auto getter = Delegate<float()>::Owned(group, &tag, [target] { return target ? target->alpha : 0.f; });
  auto setter = Delegate<void(float)>::Owned(group, &tag, [target](float value) {
    if (CanvasGroup* g = target.Get()) g->SetAlpha(value);
  });
  return tweens::To(getter, setter, end, duration).SetTarget(group);
}

Tween IntTo(const Object* owner, int from, int to, float duration, const std::function<void(int)>& write) {
  // The getter and the setter share this float, because the owner has no value of its own to read
  // back.
  auto value = std::make_shared<float>(static_cast<float>(from));
  static const char tag = 0;
  auto getter = Delegate<float()>::Owned(owner, &tag, [value] { return *value; });
  auto setter = Delegate<void(float)>::Owned(owner, &tag, [value, write](float now) {
    *value = now;
    // Rounds to the nearest integer, so 2.7 is handed on as 3; the same number may be written
    // several times in a row.
    if (write) write(static_cast<int>(std::lround(now)));
  });
  return tweens::To(getter, setter, static_cast<float>(to), duration).SetEase(Ease::Linear).SetTarget(owner);
}

}  // namespace chalk::ui_tweens
