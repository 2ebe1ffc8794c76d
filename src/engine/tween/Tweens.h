// Makes tweens: `Tweens::Scale(_icon, 1.2f, 0.3f).Eased(Ease::OutBack)`. The default ease is OutQuad. Where two tweens
// write the same property, the newer wins.
#pragma once

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

// A component whose opacity can be faded.
class Fadable : public Component {
public:
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

// A component with a colour.
class Tintable : public Fadable {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const final { return _color.A; }
    void SetAlpha(float alpha) final { _color.A = alpha; }

protected:
    void Describe(Fields& fields) override;

private:
    Color _color;
};

namespace Tweens {

// World position. A Vec2 leaves z alone.
Tween Move(NodeOf node, Vec3 to, float seconds);
Tween Move(NodeOf node, Vec2 to, float seconds);
Tween MoveX(NodeOf node, float to, float seconds);
Tween MoveY(NodeOf node, float to, float seconds);

Tween LocalMove(NodeOf node, Vec3 to, float seconds);
Tween LocalMove(NodeOf node, Vec2 to, float seconds);
Tween LocalMoveX(NodeOf node, float to, float seconds);
Tween LocalMoveY(NodeOf node, float to, float seconds);

Tween AnchoredMove(NodeOf node, Vec2 to, float seconds);
Tween AnchoredMoveX(NodeOf node, float to, float seconds);
Tween AnchoredMoveY(NodeOf node, float to, float seconds);

Tween Pivot(NodeOf node, Vec2 to, float seconds);
Tween PivotX(NodeOf node, float to, float seconds);
Tween PivotY(NodeOf node, float to, float seconds);
Tween Resize(NodeOf node, Vec2 sizeDelta, float seconds);

Tween Scale(NodeOf node, float to, float seconds);
Tween Scale(NodeOf node, Vec2 to, float seconds);
Tween ScaleX(NodeOf node, float to, float seconds);
Tween ScaleY(NodeOf node, float to, float seconds);

// The shorter way round.
Tween RotateTo(NodeOf node, float degrees, float seconds);

// By any angle, more than a full turn too.
Tween RotateBy(NodeOf node, float degrees, float seconds);

Tween Tint(const Ref<Tintable>& target, Color to, float seconds);
Tween Fade(const Ref<Fadable>& target, float alpha, float seconds);

// Travels in arcs of this height, at an even pace unless eased.
Tween Jump(NodeOf node, Vec3 to, float height, int jumps, float seconds);
Tween LocalJump(NodeOf node, Vec3 to, float height, int jumps, float seconds);

// Swings out by the punch and dies down to where it began. Vibrato is swings a second; elasticity is how far it swings
// to the other side.
Tween PunchScale(NodeOf node, float punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(NodeOf node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);

// Jitters, fading out, and ends where it began. Randomness is how many degrees a swing may stray from straight back.
Tween ShakePosition(NodeOf node, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90);
Tween ShakeRotation(NodeOf node, float seconds, float degrees, int vibrato = 10, float randomness = 90);

// Any other float, int, Vec2, Vec3 or Color that belongs to `owner`. `get` is read once, when the delay ends.
template <class T>
Tween Property(const Tracked* owner, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T to, float seconds);

// Counts between two known values.
template <class T>
Tween Value(const Tracked* owner, T from, T to, float seconds, std::type_identity_t<std::function<void(T)>> set) {
    const auto start = [from] { return from; };
    return Property<T>(owner, start, std::move(set), to, seconds);
}

// These reach the tweens of one node or component and the sequences that it owns, but no tween inside a sequence.
void Kill(const Ref<const Tracked>& target);
void Complete(const Ref<const Tracked>& target);
bool IsTweening(const Ref<const Tracked>& target);

void KillAll();

// For the main loop.
void Step();
void Reset();

}  // namespace Tweens
}  // namespace pelrook
