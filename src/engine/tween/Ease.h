#pragma once
// Easing curves: each maps linear progress 0..1 to eased progress (0 at 0 and 1 at 1; back and elastic
// overshoot in between). The names are data, so clips and templates can spell them.

#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack,
           InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce, InSine, OutSine,
           InOutSine);

float Evaluate(Ease ease, float t);

}  // namespace chalk
