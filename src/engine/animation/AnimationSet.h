// Animation clips as a template describes them; docs/content.md explains the notation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Assets.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace pelrook {

// Those from Active on jump from key to key.
PELROOK_ENUM(AnimatedProperty, Position, Rotation, Scale, Alpha, Color, Active, Enabled, Sprite, Show);

struct AnimationKey {
    // A share of the clip's length.
    float Time = 0;

    // Of the way from the key before it.
    Ease Curve = Ease::Linear;

    Vec4 Numbers{0};
    const Sprite* Picture = nullptr;

    // For Show; empty for none.
    std::string Child;
};

struct AnimationTrack {
    // As Node::FindDescendant takes it; empty for the animator's own node.
    std::string NodePath;
    AnimatedProperty Property{};
    std::vector<AnimationKey> Keys;

    // The last key that has come by this share of the clip, or else the first. A clip's time mostly moves on by less
    // than a key in a frame, so the caller keeps the index of the key found last, which is tried, and its next,
    // before a search.
    const AnimationKey& KeyAt(float time, size_t& hint) const;

    // From is KeyAt(time).
    Vec4 NumbersAt(float time, const AnimationKey& from) const;
};

struct AnimationClip {
    std::string Name;
    float Length = 1;
    bool Loop = false;

    // The clip that plays when this one is over; empty for none.
    std::string Then;
    std::vector<AnimationTrack> Tracks;
};

// A record of named clips. Its own hide those of the same name in the set that it builds on.
class AnimationSet : public Component {
public:
    const AnimationClip* FindClip(std::string_view name) const;

protected:
    void Describe(Fields& fields) override;

    // Hidden ones left out.
    std::vector<const AnimationClip*> Clips() const;

private:
    const AnimationSet* _base = nullptr;
    std::vector<AnimationClip> _clips;
};

}  // namespace pelrook
