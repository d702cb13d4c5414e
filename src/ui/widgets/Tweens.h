#pragma once
// Tweens of UI values the tween library has no short form for: a graphic's colour, a group's alpha.

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace chalk {

class Graphic;
class CanvasGroup;

namespace ui_tweens {

Tween ColorTo(Graphic* graphic, Color end, float duration);
Tween FadeTo(CanvasGroup* group, float end, float duration);
// An integer counted from `from` to `to`, each step handed to `write`.
Tween IntTo(const Object* owner, int from, int to, float duration, const std::function<void(int)>& write);

}  // namespace ui_tweens
}  // namespace chalk
