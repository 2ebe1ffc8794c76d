// One property of one node while a clip drives it. Its rest is the last value that anything but a clip gave it.
#pragma once

#include <optional>
#include <vector>

#include "engine/animation/AnimationSet.h"
#include "engine/scene/Node.h"

namespace pelrook {

class DrivenProperty {
public:
    // The node that the track names, at or under the root; none when it is not there.
    static Ref<Node> Target(const AnimationTrack& track, Node& root);

    // Adds what the track drives, which for a Show track is one for each child, and says whether it added any. It adds
    // none when anything that the track names is missing.
    static bool Bind(const AnimationTrack& track, const Ref<Node>& node, std::vector<DrivenProperty>& into);
    static bool Binds(const AnimationTrack& track, Node& root) {
        std::vector<DrivenProperty> bound;
        return Bind(track, Target(track, root), bound);
    }

    const AnimationTrack& Track() const { return *_track; }

    // The children of a Show track come one after another, and the first of them knows how many there are; any other
    // property stands alone.
    size_t RunLength() const { return _runLength; }

    // On the first of a run: the key that the whole run took last, or null while it is taking one, so that a run that
    // a hook cut short is not taken for done.
    const AnimationKey* RunKey() const { return _runKey; }
    void SetRunKey(const AnimationKey* key) { _runKey = key; }

    // The time is a share of the clip, and the key is the track's at that time.
    const AnimationKey& KeyAt(float time) { return _track->KeyAt(time, _keyHint); }
    void Apply(float time, const AnimationKey& key);
    void Restore();

    // Carries on from one of the clip before, if that is the same property.
    bool TakeOver(const DrivenProperty& other);

    // What TakeOver matches: the node, null once it is gone, and which of its properties.
    std::pair<const Node*, AnimatedProperty> Driven() const { return {_node.Get(), _property}; }

private:
    struct Value {
        Vec4 Numbers{0};
        const Sprite* Picture = nullptr;

        bool operator==(const Value&) const = default;
    };

    DrivenProperty(const AnimationTrack& track, Node& node, AnimatedProperty property)
        : _track(&track), _node(node), _property(property) {}

    // None when the node, or the component that has the property, is not there.
    std::optional<Value> Read() const;
    void Write(const Value& value);
    // The node's first component of this kind. It is looked for once: components join a node after those it has,
    // so the first of a kind stays the first for as long as it lives.
    template <class T>
    T* Holder() const;

    // What every frame reads comes first, so that a run passed over whole costs its first line alone.
    const AnimationTrack* _track;
    size_t _keyHint = 0;
    size_t _runLength = 1;
    const AnimationKey* _runKey = nullptr;
    const AnimationKey* _appliedKey = nullptr;
    Ref<Node> _node;
    AnimatedProperty _property;
    Value _rest;
    std::optional<Value> _written;
    mutable Ref<Component> _holder;
};

}  // namespace pelrook
