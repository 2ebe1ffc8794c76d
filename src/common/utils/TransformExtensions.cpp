/*
 * Measures nodes, moves their pivots and animates their scale and height. The Berp functions share
 * AnimateBerpCR and differ in the range of scales and in who runs the routine, while Float and
 * Pulse return a tween that loops for ever.
 */
#include "common/utils/TransformExtensions.h"

#include "common/utils/RoutineExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace pelrook::TransformExtensions {
namespace {

constexpr Vec2 Tiny{0.1f};
constexpr Vec2 Whole{1};

// Starts fast, overshoots 1 and settles on it.
float Berp(float t) {
    // Gives 0 at t = 0 and 1 at t = 1. Above 1, std::pow would get a negative base with a
    // fractional exponent and return NaN.
    return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
}

Routine AnimateBerpCR(Ref<Node> node, Vec2 from, Vec2 to, float duration) {
    // The node can be destroyed between frames, so each round tests it again.
    for (float time = 0; time < duration && node; time += Clock::DeltaTime()) {
        // Unclamped, because Berp goes past 1 and a clamped lerp would cut off the overshoot.
        node->SetLocalScale(LerpUnclamped(from, to, Berp(Clamp01(time / duration))));
        co_await NextFrame();
    }
    if (node) {
        // The loop stops short of the end value, so it is set here. A duration of 0 jumps straight
        // to it.
        node->SetLocalScale(to);
    } else {
        Log::Info("Trying to execute a Berp anim on a destroyed transform");
    }
}

}  // namespace

void SetPivot(const Ref<Node>& node, Vec2 pivot) {
    if (!node) return;
    // Measured before the new pivot is set, as it needs the old one. For a size of 100 by 50,
    // scale 1 and no rotation, going from pivot (0, 0) to (0.5, 0.5) moves the position by (50,
    // 25).
    const Vec2 shift = (pivot - node->Pivot()) * node->Size() * node->LocalScale();
    const Vec2 position = Vec2(node->LocalPosition()) + Rotated(shift, node->LocalRotation());
    node->SetPivot(pivot);
    node->SetLocalPosition(position);
}

float GetWidth(const Ref<Node>& node) {
    return node ? SpriteBounds(*node).Width() : 0;
}

float GetHalfWidth(const Ref<Node>& node) {
    return GetWidth(node) / 2;
}

float GetHeight(const Ref<Node>& node) {
    return node ? SpriteBounds(*node).Height() : 0;
}

Tween Float(NodeOf node, float endHeight, float duration) {
    return Tweens::LocalMoveY(node, endHeight, duration).Looped(Tween::Forever, LoopType::Yoyo);
}

Tween Pulse(NodeOf node, float startScale, float endScale, float duration) {
    node->SetLocalScale(startScale);
    return Tweens::Scale(node, endScale, duration).Eased(Ease::OutSine).Looped(Tween::Forever, LoopType::Yoyo);
}

void BerpIn(NodeOf node, float duration) {
    RoutineExtensions::StartRoutine(AnimateBerpCR(*node, Tiny, Whole, duration));
}

void BerpOut(NodeOf node, float duration) {
    RoutineExtensions::StartRoutine(AnimateBerpCR(*node, node->LocalScale(), Tiny, duration));
}

void BerpInHosted(Component& host, float duration) {
    host.StartRoutine(AnimateBerpCR(host.GetNode(), Tiny, Whole, duration));
}

void BerpOutHosted(Component& host, float duration) {
    host.StartRoutine(AnimateBerpCR(host.GetNode(), host.GetNode().LocalScale(), Tiny, duration));
}

}  // namespace pelrook::TransformExtensions
