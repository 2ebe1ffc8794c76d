// The curves along which tweens and animation keys move.
#pragma once

#include "engine/core/Enum.h"

namespace pelrook {

// After Linear, each family comes as In, Out, InOut. Flash goes there and back again at an even pace.
// clang-format off
PELROOK_ENUM(Ease,
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
    Flash);
// clang-format on

struct Easing {
    static constexpr float DefaultStrength = 1.70158f;
    static constexpr float DefaultPeriod = 0.3f;

    Ease Kind = Ease::OutQuad;

    // The overshoot of Back, the amplitude of Elastic, or the number of strokes of Flash (an even one ends at the
    // start).
    float Strength = DefaultStrength;

    // One swing of Elastic, as a share of the whole duration.
    float Period = DefaultPeriod;

    // How far along the way a value is at this share of the duration.
    float operator()(float t) const;
};

}  // namespace pelrook
