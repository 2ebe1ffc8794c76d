/*
 * Turns a share of the duration into a share of the way. EaseIn gives the In curve of a family;
 * the call operator reads family and variant off the order of the Ease values, then turns that
 * curve round for Out or joins two halves for InOut.
 */
#include "engine/tween/Ease.h"

#include "engine/core/Math.h"

namespace pelrook {
namespace {

float BounceOut(float t) {
    const auto arc = [t](float center, float floor) { return 7.5625f * (t - center) * (t - center) + floor; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float ElasticIn(float t, float amplitude, float period) {
    amplitude = std::max(amplitude, 1.0f);
    // The clamp above keeps 1 / amplitude within the domain of asin. This phase brings the curve
    // to 1 at t = 1.
    const float phase = std::asin(1 / amplitude);
    return -amplitude * std::exp2(10 * (t - 1)) * std::sin((t - 1) * 2 * Pi / period - phase);
}

float EaseIn(Ease family, float t, const Easing& easing) {
    switch (family) {
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return t * t * ((easing.Strength + 1) * t - easing.Strength);
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        default: return ElasticIn(t, easing.Strength, easing.Period);
    }
}

}  // namespace

float Easing::operator()(float t) const {
    t = Clamp01(t);
    if (Kind == Ease::Flash) return PingPong(t * Strength, 1);
    if (Kind == Ease::Linear || t == 0 || t == 1) return t;

    // OutCubic is 5 and InQuad 1: the variant is 4 % 3 = 1 and the family 5 - 1 = 4, InCubic. New
    // families must keep the order In, Out, InOut.
    const int variant = (static_cast<int>(Kind) - static_cast<int>(Ease::InQuad)) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(Kind) - variant);
    if (variant == 0) return EaseIn(family, t, *this);
    if (variant == 1) return 1 - EaseIn(family, 1 - t, *this);
    return t < 0.5f ? EaseIn(family, 2 * t, *this) / 2 : 1 - EaseIn(family, 2 - 2 * t, *this) / 2;
}

}  // namespace pelrook
