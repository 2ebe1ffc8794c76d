/*
 * Builds the timelines behind the tweens and steps them. Values travel as Vec4: Pack and Unpack
 * convert them, a getter supplies the start value when the delay ends, and a setter writes each
 * frame's result. Drive makes such a timeline for a node property, and a Route replaces the
 * straight line where a tween has to hop, swing or turn. Channel bits tell which older tweens of
 * the same target a new one overrules. Step runs the roots oldest first and clears away the ended
 * ones afterwards, so callbacks may start tweens meanwhile.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Timeline.h"

namespace pelrook {

void Tintable::Describe(Fields& fields) {
    fields("Color", _color);
}

namespace Tweens {
namespace {

// Bit n stands for component n of the Vec4, which the setter in Drive relies on. Shifted by a
// property's first channel it becomes a channel mask: Y of LocalScale is 2 << 4 = 32.
enum Axes : unsigned { X = 1, Y = 2, Z = 4, W = 8, XY = X | Y, XYZ = XY | Z };

Vec4 Pack(float value) {
    return {value, 0, 0, 0};
}
Vec4 Pack(int value) {
    return Pack(static_cast<float>(value));
}
Vec4 Pack(Vec2 value) {
    return {value, 0, 0};
}
Vec4 Pack(Vec3 value) {
    return {value, 0};
}
Vec4 Pack(Color value) {
    return {value.R, value.G, value.B, value.A};
}

template <class T>
T Unpack(Vec4 value) {
    if constexpr (std::is_same_v<T, float>) {
        return value.x;
    } else if constexpr (std::is_same_v<T, Color>) {
        return {value.x, value.y, value.z, value.w};
    } else {
        // The smaller vectors take the leading components and drop the rest.
        return T(value);
    }
}

// A property of a node, and the first of the channel bits that stand for its axes.
template <class T>
struct NodeProperty {
    T (Node::*Get)() const;
    void (Node::*Set)(T);
    unsigned FirstChannel;
};

// The three positions share their bits because they move the same node, so a new anchored move can
// overrule an older world move. An older tween gives way only if all its axes are covered: MoveX
// (1) leaves a running XYZ move (7) in force.
constexpr NodeProperty<Vec3> WorldPosition{&Node::Position, &Node::SetPosition, 0};
constexpr NodeProperty<Vec3> LocalPosition{&Node::LocalPosition, &Node::SetLocalPosition, 0};
constexpr NodeProperty<Vec2> AnchoredPosition{&Node::AnchoredPosition, &Node::SetAnchoredPosition, 0};
constexpr NodeProperty<Vec2> LocalScale{&Node::LocalScale, &Node::SetLocalScale, 4};
constexpr NodeProperty<Vec2> PivotPoint{&Node::Pivot, &Node::SetPivot, 8};
constexpr NodeProperty<Vec2> SizeDelta{&Node::SizeDelta, &Node::SetSizeDelta, 12};
constexpr NodeProperty<float> LocalRotation{&Node::LocalRotation, &Node::SetLocalRotation, 16};

template <class T>
std::shared_ptr<ValueTimeline> Drive(Node& node, const NodeProperty<T>& property, unsigned axes, Vec4 to,
                                     float seconds) {
    auto timeline = std::make_shared<ValueTimeline>(&node, to, seconds);
    timeline->Channels = axes << property.FirstChannel;
    // Both closures keep references. The timeline checks that its target is alive before it uses
    // them, and the property has to outlive the timeline, as the constants above do.
    timeline->Get = [&node, &property] { return Pack((node.*property.Get)()); };
    timeline->Set = [&node, &property, axes](Vec4 value) {
        // The other axes are read afresh at each write, so a MoveX and a MoveY on the same node
        // can run side by side without undoing each other.
        const Vec4 present = Pack((node.*property.Get)());
        for (int axis = 0; axis < 3; ++axis) {
            if (!(axes & (1u << axis))) value[axis] = present[axis];
        }
        (node.*property.Set)(Unpack<T>(value));
    };
    return timeline;
}

template <class T>
Tween To(Node& node, const NodeProperty<T>& property, unsigned axes, Vec4 to, float seconds) {
    return Tween(Drive(node, property, axes, to, seconds));
}

Tween Arcs(std::shared_ptr<ValueTimeline> timeline, float height, int jumps) {
    timeline->Route = [height, jumps](Vec4 from, Vec4 to, float t) {
        const float arc = Repeat(t * static_cast<float>(std::max(jumps, 1)), 1);
        // The parabola peaks at exactly the height, where arc is 0.5, and is 0 at both ends of a
        // hop. With 2 jumps, t = 0.25 gives arc = 0.5, the top of the first hop, and t = 0.5 is
        // the landing between them.
        return LerpUnclamped(from, to, t) + Vec4(0, 4 * height * arc * (1 - arc), 0, 0);
    };
    return Tween(std::move(timeline)).Eased(Ease::Linear);
}

// Visits the offsets from the start value one after the other, then returns to it.
Tween Swings(std::shared_ptr<ValueTimeline> timeline, std::vector<Vec2> offsets) {
    offsets.insert(offsets.begin(), Vec2(0));
    offsets.emplace_back(0);
    // With no channels it neither overrules a move of the same property nor is overruled by one.
    timeline->Channels = 0;
    timeline->Route = [offsets = std::move(offsets)](Vec4 from, Vec4, float t) {
        const float place = Clamp01(t) * static_cast<float>(offsets.size() - 1);
        // The cap matters at t = 1, where place equals the last index and swing + 1 would run past
        // the end. With offsets 0, a, 0 and t = 0.75, place is 1.5 and swing 1; the default
        // OutQuad turns the remaining 0.5 into 0.75, which leaves a quarter of a.
        const size_t swing = std::min(static_cast<size_t>(place), offsets.size() - 2);
        return from + Pack(Lerp(offsets[swing], offsets[swing + 1], Easing{}(place - static_cast<float>(swing))));
    };
    return Tween(std::move(timeline)).Eased(Ease::Linear);
}

// One offset for each swing but the last, made from its number and from the strength that is left.
std::vector<Vec2> Fading(float seconds, int vibrato, const std::function<Vec2(int swing)>& offset) {
    // Vibrato counts swings per second. At 10 for 0.5 s there are 5 swings and 4 offsets, at
    // strengths 1, 0.8, 0.6 and 0.4; the fifth swing is the way back that Swings adds. The minimum
    // of 2 keeps one way out and one back in very short tweens.
    const int swings = std::max(FloorToInt(static_cast<float>(vibrato) * seconds), 2);
    std::vector<Vec2> offsets;
    offsets.reserve(swings - 1);
    for (int i = 0; i < swings - 1; ++i) {
        offsets.push_back(offset(i) * (1 - static_cast<float>(i) / static_cast<float>(swings)));
    }
    return offsets;
}

std::vector<Vec2> Punches(Vec2 punch, float seconds, int vibrato, float elasticity) {
    // A punch of 10 with elasticity 0.5 and those four strengths visits 10, -4, 6 and -2. With
    // elasticity 0 it never crosses the start value.
    return Fading(seconds, vibrato, [&](int swing) { return swing % 2 == 0 ? punch : -punch * elasticity; });
}

std::vector<Vec2> Shakes(Vec2 strength, float seconds, int vibrato, float randomness) {
    float angle = Random::Cosmetic().Range(0.0f, 360.0f);
    return Fading(seconds, vibrato, [&](int) {
        // The angle carries over from swing to swing, so each one heads roughly opposite to the
        // last, give or take the randomness in degrees. The offsets are drawn when the tween is
        // made, so its loops repeat the same shake.
        angle += 180 + Random::Cosmetic().Range(-randomness, randomness);
        return Rotated({1, 0}, angle) * strength;
    });
}

// A copy, because the callbacks of the tweens found may start others.
std::vector<std::shared_ptr<Timeline>> TweensOf(const Ref<const Tracked>& target) {
    std::vector<std::shared_ptr<Timeline>> found;
    for (const auto& timeline : Timeline::Roots()) {
        // Tweens inside a sequence are left out, since the sequence plays them; it is found by its
        // own owner instead. An unset target finds nothing, not even sequences without an owner.
        if (target && timeline->Target == target && !timeline->Parent && timeline->IsRunning()) {
            found.push_back(timeline);
        }
    }
    return found;
}

}  // namespace

Tween Move(NodeOf node, Vec3 to, float seconds) {
    return To(*node, WorldPosition, XYZ, Pack(to), seconds);
}
Tween Move(NodeOf node, Vec2 to, float seconds) {
    return To(*node, WorldPosition, XY, Pack(to), seconds);
}
Tween MoveX(NodeOf node, float to, float seconds) {
    return To(*node, WorldPosition, X, Vec4(to), seconds);
}
Tween MoveY(NodeOf node, float to, float seconds) {
    // Pack would put the number in x alone, where the Y axis does not look.
    return To(*node, WorldPosition, Y, Vec4(to), seconds);
}

Tween LocalMove(NodeOf node, Vec3 to, float seconds) {
    return To(*node, LocalPosition, XYZ, Pack(to), seconds);
}
Tween LocalMove(NodeOf node, Vec2 to, float seconds) {
    return To(*node, LocalPosition, XY, Pack(to), seconds);
}
Tween LocalMoveX(NodeOf node, float to, float seconds) {
    return To(*node, LocalPosition, X, Vec4(to), seconds);
}
Tween LocalMoveY(NodeOf node, float to, float seconds) {
    return To(*node, LocalPosition, Y, Vec4(to), seconds);
}

Tween AnchoredMove(NodeOf node, Vec2 to, float seconds) {
    return To(*node, AnchoredPosition, XY, Pack(to), seconds);
}
Tween AnchoredMoveX(NodeOf node, float to, float seconds) {
    return To(*node, AnchoredPosition, X, Vec4(to), seconds);
}
Tween AnchoredMoveY(NodeOf node, float to, float seconds) {
    return To(*node, AnchoredPosition, Y, Vec4(to), seconds);
}

Tween Pivot(NodeOf node, Vec2 to, float seconds) {
    return To(*node, PivotPoint, XY, Pack(to), seconds);
}
Tween PivotX(NodeOf node, float to, float seconds) {
    return To(*node, PivotPoint, X, Vec4(to), seconds);
}
Tween PivotY(NodeOf node, float to, float seconds) {
    return To(*node, PivotPoint, Y, Vec4(to), seconds);
}
Tween Resize(NodeOf node, Vec2 sizeDelta, float seconds) {
    return To(*node, SizeDelta, XY, Pack(sizeDelta), seconds);
}

Tween Scale(NodeOf node, float to, float seconds) {
    return Scale(node, Vec2(to), seconds);
}
Tween Scale(NodeOf node, Vec2 to, float seconds) {
    return To(*node, LocalScale, XY, Pack(to), seconds);
}
Tween ScaleX(NodeOf node, float to, float seconds) {
    return To(*node, LocalScale, X, Vec4(to), seconds);
}
Tween ScaleY(NodeOf node, float to, float seconds) {
    return To(*node, LocalScale, Y, Vec4(to), seconds);
}

Tween RotateTo(NodeOf node, float degrees, float seconds) {
    auto timeline = Drive(*node, LocalRotation, X, Pack(degrees), seconds);
    timeline->Route = [](Vec4 from, Vec4 to, float t) {
        // Takes the shorter way round. From 350 to 10, Repeat(-160, 360) is 200, less 180 is a
        // turn of 20, so the rotation ends at 370 rather than going back through 180. An exact
        // half turn goes the negative way.
        return Pack(from.x + (Repeat(to.x - from.x + 180, 360) - 180) * t);
    };
    return Tween(std::move(timeline));
}

Tween RotateBy(NodeOf node, float degrees, float seconds) {
    // Without the route of RotateTo the whole angle is travelled: 720 makes two full turns.
    return To(*node, LocalRotation, X, Pack(degrees), seconds).Relative();
}

Tween Tint(const Ref<Tintable>& target, Color to, float seconds) {
    Tintable& tinted = *target;
    auto timeline = std::make_shared<ValueTimeline>(&tinted, Pack(to), seconds);
    timeline->Channels = XYZ | W;
    timeline->Get = [&tinted] { return Pack(tinted.GetColor()); };
    timeline->Set = [&tinted](Vec4 value) { tinted.SetColor(Unpack<Color>(value)); };
    return Tween(std::move(timeline));
}

Tween Fade(const Ref<Fadable>& target, float alpha, float seconds) {
    Fadable& faded = *target;
    auto timeline = std::make_shared<ValueTimeline>(&faded, Pack(alpha), seconds);
    // The value sits in x, but the bit is the one Tint uses for alpha. On the same target a newer
    // Tint (15) covers a Fade (8), while a newer Fade does not cover a Tint.
    timeline->Channels = W;
    timeline->Get = [&faded] { return Pack(faded.Alpha()); };
    timeline->Set = [&faded](Vec4 value) { faded.SetAlpha(value.x); };
    return Tween(std::move(timeline));
}

Tween Jump(NodeOf node, Vec3 to, float height, int jumps, float seconds) {
    return Arcs(Drive(*node, WorldPosition, XYZ, Pack(to), seconds), height, jumps);
}

Tween LocalJump(NodeOf node, Vec3 to, float height, int jumps, float seconds) {
    return Arcs(Drive(*node, LocalPosition, XYZ, Pack(to), seconds), height, jumps);
}

Tween PunchScale(NodeOf node, float punch, float seconds, int vibrato, float elasticity) {
    // The end value is left at zero because the route in Swings ignores it.
    return Swings(Drive(*node, LocalScale, XY, {}, seconds), Punches(Vec2(punch), seconds, vibrato, elasticity));
}

Tween PunchPosition(NodeOf node, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Swings(Drive(*node, LocalPosition, XY, {}, seconds), Punches(punch, seconds, vibrato, elasticity));
}

Tween ShakePosition(NodeOf node, float seconds, Vec2 strength, int vibrato, float randomness) {
    return Swings(Drive(*node, LocalPosition, XY, {}, seconds), Shakes(strength, seconds, vibrato, randomness));
}

Tween ShakeRotation(NodeOf node, float seconds, float degrees, int vibrato, float randomness) {
    // Rotation reads x alone, so each swing is the cosine of its angle times the degrees.
    return Swings(Drive(*node, LocalRotation, X, {}, seconds), Shakes({degrees, 0}, seconds, vibrato, randomness));
}

// The type_identity_t wrappers keep get and set out of deduction: T comes from the end value, and
// plain lambdas convert. No channels are set, so two such tweens on one owner do not overrule each
// other.
template <class T>
Tween Property(const Tracked* owner, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T to, float seconds) {
    auto timeline = std::make_shared<ValueTimeline>(owner, Pack(to), seconds);
    timeline->Get = [get = std::move(get)] { return Pack(get()); };
    timeline->Set = [set = std::move(set), to](Vec4 value) {
        if constexpr (std::is_same_v<T, int>) {
            // A float cannot hold every large count, yet the count has to land on it.
            set(value == Pack(to) ? to : RoundToInt(value.x));
        } else {
            set(value == Pack(to) ? to : Unpack<T>(value));
        }
    };
    return Tween(std::move(timeline));
}

// The template's body is in this source file, so a type used elsewhere needs its line here or the
// program does not link.
template Tween Property(const Tracked*, std::function<float()>, std::function<void(float)>, float, float);
template Tween Property(const Tracked*, std::function<int()>, std::function<void(int)>, int, float);
template Tween Property(const Tracked*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Property(const Tracked*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Property(const Tracked*, std::function<Color()>, std::function<void(Color)>, Color, float);

void Kill(const Ref<const Tracked>& target) {
    for (const auto& timeline : TweensOf(target)) timeline->Kill();
}

void Complete(const Ref<const Tracked>& target) {
    // If a callback has already ended a later one in the list, its turn does nothing.
    for (const auto& timeline : TweensOf(target)) timeline->Complete();
}

bool IsTweening(const Ref<const Tracked>& target) {
    return !TweensOf(target).empty();
}

void KillAll() {
    // Works on a copy because a kill callback may start a tween, which adds to the list being
    // walked.
    for (const auto& timeline : std::vector(Timeline::Roots())) Log::Guard("Tween", [&] { timeline->Kill(); });
}

void Step() {
    auto& roots = Timeline::Roots();
    // The count is taken beforehand, so tweens started by callbacks wait for the next step. Access
    // is by index because adding them may move the vector's storage, and nothing may leave the
    // list until the loop is over.
    for (size_t i = 0, count = roots.size(); i < count; ++i) {
        Timeline& timeline = *roots[i];
        if (timeline.Parent) continue;
        // Stays false unless Step returns normally, so a timeline whose step was cut short is
        // killed below, as is one whose target has died. For one already killed the second call
        // has no effect.
        bool survived = false;
        Log::Guard("Tween", [&] {
            timeline.Step();
            survived = timeline.IsRunning();
        });
        if (!survived) Log::Guard("Tween", [&] { timeline.Kill(); });
    }
    // Timelines that joined a sequence leave the list here; their sequence holds them from then
    // on.
    std::erase_if(roots, [](const auto& timeline) { return timeline->Parent || timeline->IsKilled(); });
}

void Reset() {
    // Has to come before KillAll, or the kill callbacks of these timelines would run during the
    // reset.
    for (const auto& timeline : Timeline::Roots()) timeline->ForgetCallbacks();
    KillAll();
    Timeline::Roots().clear();
}

}  // namespace Tweens
}  // namespace pelrook
