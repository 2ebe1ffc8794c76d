/*
 * Binds a clip's tracks to properties of nodes, and sets those properties as the clip's time moves
 * on. Apply reads a property before it writes one, and takes a value that is not its own last one
 * as the new rest, which offsets and factors build on. Restore and TakeOver work with the same
 * pair, the rest and the last written value.
 */
#include "engine/animation/DrivenProperty.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace pelrook {

Ref<Node> DrivenProperty::Target(const AnimationTrack& track, Node& root) {
    return track.NodePath.empty() ? Ref<Node>(root) : root.FindDescendant(track.NodePath);
}

bool DrivenProperty::Bind(const AnimationTrack& track, const Ref<Node>& node, std::vector<DrivenProperty>& into) {
    if (!node) return false;
    if (track.Property != AnimatedProperty::Show) {
        DrivenProperty driven(track, *node, track.Property);
        // A trial read: when no component has the property, the track is refused before anything
        // is added.
        if (!driven.Read()) return false;
        into.push_back(std::move(driven));
        return true;
    }

    // All keys are checked before a child is added, so one wrong name refuses the whole track.
    const auto isThere = [&](const AnimationKey& key) { return key.Child.empty() || node->FindChild(key.Child); };
    if (!std::ranges::all_of(track.Keys, isThere)) return false;
    const size_t first = into.size();
    for (const auto& child : node->ChildNodes()) {
        Drawable* drawable = child->Find<Drawable>();
        // A child with a drawable has only that switched, and its node stays active; without one,
        // the node itself is switched.
        into.push_back({track, *child, drawable ? AnimatedProperty::Enabled : AnimatedProperty::Active});
        if (drawable) into.back()._holder = drawable;
    }
    // With five entries in the list and three children added, entry 5 gets a run of 3, and
    // Animator::Apply goes on from entry 8.
    if (into.size() > first) into[first]._runLength = into.size() - first;
    return !node->ChildNodes().empty();
}

void DrivenProperty::Apply(float time, const AnimationKey& key) {
    // A Show track may drive dozens of children, none of which has anything to do between its keys.
    if (_track->Property == AnimatedProperty::Show && std::exchange(_appliedKey, &key) == &key) return;

    const std::optional<Value> present = Read();
    if (!present) return;
    // Nothing is written before the first Apply, so that one always notes the rest. With a rest of
    // 2, an offset of 3 writes 5, and a later offset of 4 writes 6, not 9. If other code sets 10
    // in between, the rest becomes 10 and the offset of 4 writes 14.
    if (present != _written) _rest = *present;

    Value value{_track->NumbersAt(time, key), key.Picture};
    if (_track->Property == AnimatedProperty::Show) value.Numbers.x = key.Child == _node->Name;
    if (_property == AnimatedProperty::Position || _property == AnimatedProperty::Rotation)
        value.Numbers += _rest.Numbers;
    // A factor, so 1 leaves the rest as it is: a rest of 2 and a key of 1.5 give 3.
    if (_property == AnimatedProperty::Scale) value.Numbers *= _rest.Numbers;

    // Noted first for a hook that plays another clip, and again because a rotation comes back wrapped. A value that
    // is already there is what a read would give back.
    _written = value;
    if (value == present) return;
    Write(value);
    _written = Read();
}

void DrivenProperty::Restore() {
    // A value that other code has set since the last write is left alone. A node that is gone
    // reads as none, which never equals a written value, so Write is not reached.
    if (_written && Read() == _written) Write(_rest);
}

bool DrivenProperty::TakeOver(const DrivenProperty& other) {
    if (_node != other._node || _property != other._property) return false;
    // Without these, the first Apply would take the old clip's pose for the rest, and the node
    // would never get back to its own.
    _rest = other._rest;
    _written = other._written;
    return true;
}

template <class T>
T* DrivenProperty::Holder() const {
    if (Component* held = _holder.Get()) return static_cast<T*>(held);
    T* found = _node->Find<T>();
    if (found) _holder = found;
    return found;
}

std::optional<DrivenProperty::Value> DrivenProperty::Read() const {
    if (!_node) return std::nullopt;
    const auto number = [](float x) { return Value{{x, 0, 0, 0}}; };
    switch (_property) {
        case AnimatedProperty::Position: return Value{{_node->AnchoredPosition(), 0, 0}};
        case AnimatedProperty::Rotation: return number(_node->LocalRotation());
        case AnimatedProperty::Scale: return Value{{_node->LocalScale(), 0, 0}};
        case AnimatedProperty::Alpha:
            if (const auto* fadable = Holder<Fadable>()) return number(fadable->Alpha());
            break;
        case AnimatedProperty::Color:
            if (const auto* tintable = Holder<Tintable>()) {
                const Color color = tintable->GetColor();
                return Value{{color.R, color.G, color.B, color.A}};
            }
            break;
        case AnimatedProperty::Active: return number(_node->IsActiveSelf());
        case AnimatedProperty::Enabled:
            if (const auto* drawable = Holder<Drawable>()) return number(drawable->IsEnabled());
            break;
        case AnimatedProperty::Sprite:
            if (const auto* renderer = Holder<SpriteRenderer>()) return Value{Vec4(0), renderer->GetSprite()};
            // An Image is not kept as the holder, because the next call of Holder for a
            // SpriteRenderer would cast it to the wrong type.
            if (const auto* image = _node->Find<Image>()) return Value{Vec4(0), image->GetSprite()};
            break;
        // Bind gives the children of a Show track Enabled or Active, so no bound property is Show
        // itself.
        case AnimatedProperty::Show: break;
    }
    return std::nullopt;
}

// Call it only after a Read that found something, as Apply and Restore do: the node and its
// components are used here without a check.
void DrivenProperty::Write(const Value& value) {
    const Vec4& numbers = value.Numbers;
    switch (_property) {
        case AnimatedProperty::Position: return _node->SetAnchoredPosition(Vec2(numbers));
        case AnimatedProperty::Rotation: return _node->SetLocalRotation(numbers.x);
        case AnimatedProperty::Scale: return _node->SetLocalScale(Vec2(numbers));
        case AnimatedProperty::Alpha: return Holder<Fadable>()->SetAlpha(numbers.x);
        case AnimatedProperty::Color: return Holder<Tintable>()->SetColor({numbers.r, numbers.g, numbers.b, numbers.a});
        case AnimatedProperty::Active: return _node->SetActive(numbers.x != 0);
        case AnimatedProperty::Enabled: return Holder<Drawable>()->SetEnabled(numbers.x != 0);
        case AnimatedProperty::Sprite:
            if (auto* renderer = Holder<SpriteRenderer>()) return renderer->SetSprite(value.Picture);
            return _node->Find<Image>()->SetSprite(value.Picture);
        case AnimatedProperty::Show: return;
    }
}

}  // namespace pelrook
