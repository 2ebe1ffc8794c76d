#include "engine/animation/Animator.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(Animator);

void Animator::Describe(Fields& fields) {
    AnimationSet::Describe(fields);
    fields("Default", _defaultClip);
    fields("Speed", Speed);
    if (!fields.IsReading()) return;

    if (!_defaultClip.empty() && !FindClip(_defaultClip)) fields.Fail("There is no clip " + _defaultClip);
    // A character's clips drive the same parts over and over, and what a track other than Show drives depends on its
    // path and property alone, so each of those is looked for once.
    std::set<std::pair<std::string_view, AnimatedProperty>> found;
    for (const AnimationClip* clip : Clips()) {
        if (!clip->Then.empty() && !FindClip(clip->Then)) fields.Fail("There is no clip " + clip->Then);
        for (const AnimationTrack& track : clip->Tracks) {
            const std::pair<std::string_view, AnimatedProperty> driven{track.NodePath, track.Property};
            if (track.Property != AnimatedProperty::Show && found.contains(driven)) continue;
            if (DrivenProperty::Binds(track, GetNode())) {
                found.insert(driven);
                continue;
            }
            fields.Fail(fmt::format("Clip {}: {} of \"{}\" finds nothing to drive, or names a child that is not there",
                                    clip->Name, ToString(track.Property), track.NodePath));
        }
    }
}

void Animator::Play(std::string_view name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) return Log::Warning("{} has no animation clip \"{}\"", GetNode().Path(), name);

    // A clip drives a few parts, most of them through several tracks, and each part is searched for once: a crowd of
    // monsters that set off together would otherwise search each of their bodies again for every track.
    std::vector<std::pair<std::string_view, Ref<Node>>> parts;
    const auto driven = std::make_shared<std::vector<DrivenProperty>>();
    driven->reserve(clip->Tracks.size());
    for (const AnimationTrack& track : clip->Tracks) {
        auto part = std::ranges::find(parts, std::string_view(track.NodePath), &decltype(parts)::value_type::first);
        if (part == parts.end()) part = parts.insert(part, {track.NodePath, DrivenProperty::Target(track, GetNode())});
        DrivenProperty::Bind(track, part->second, *driven);
    }
    _clip = clip;
    _seconds = 0;
    _wasAskedWhileOff = !IsLive();
    if (const auto before = std::exchange(_driven, driven)) TakeOver(*before, *driven);
    Apply();
}

// What the clip before drove carries on in the first of the new clip's properties that is the same, or goes back to
// rest. The new ones are sorted for the search, as a crowd's clips of some twenty properties each would otherwise
// compare every old one with every new one.
void Animator::TakeOver(std::vector<DrivenProperty>& before, std::vector<DrivenProperty>& driven) {
    using Place = std::tuple<const Node*, AnimatedProperty, size_t>;
    std::vector<Place> order;
    order.reserve(driven.size());
    for (size_t i = 0; i < driven.size(); ++i) {
        const auto [node, property] = driven[i].Driven();
        order.emplace_back(node, property, i);
    }
    std::ranges::sort(order);
    for (DrivenProperty& old : before) {
        const auto [node, property] = old.Driven();
        const auto next = std::ranges::lower_bound(order, Place{node, property, 0});
        const bool isSame = node && next != order.end() && std::get<0>(*next) == node && std::get<1>(*next) == property;
        if (!isSame || !driven[std::get<2>(*next)].TakeOver(old)) old.Restore();
    }
}

void Animator::Stop() {
    _clip = nullptr;
    _wasAskedWhileOff = false;
    if (const auto before = std::exchange(_driven, nullptr)) {
        for (DrivenProperty& property : *before) property.Restore();
    }
}

std::optional<float> Animator::ClipLength(std::string_view name) const {
    const AnimationClip* clip = FindClip(name);
    return clip ? std::optional(clip->Length) : std::nullopt;
}

float Animator::NormalizedTime() const {
    return _clip && _seconds > 0 ? static_cast<float>((_seconds + Clock::Tolerance) / _clip->Length) : 0;
}

// Its pictures are read ahead, once, so that no clip's first showing stalls a frame.
void Animator::OnEnable() {
    if (!std::exchange(_hasPreloaded, true)) {
        for (const AnimationClip* clip : Clips()) {
            for (const AnimationTrack& track : clip->Tracks) {
                if (track.Property != AnimatedProperty::Sprite) continue;
                for (const AnimationKey& key : track.Keys) Renderer::Preload(key.Picture);
            }
        }
    }
    if (!std::exchange(_wasAskedWhileOff, false) && !_defaultClip.empty()) Play(_defaultClip);
}

void Animator::OnUpdate() {
    if (!_clip) return;
    const bool isOver = !_clip->Loop && NormalizedTime() >= 1;
    if (isOver && !_clip->Then.empty()) return Play(_clip->Then);
    _seconds += Clock::DeltaTime() * Speed;
    if (!isOver) Apply();
}

void Animator::Apply() {
    const auto driven = _driven;
    if (!driven) return;
    const float time = _clip->Loop ? Repeat(NormalizedTime(), 1) : Clamp01(NormalizedTime());
    // The children that a Show track drives share its key, and between its keys none of them has anything to do: the
    // run is passed over whole, as a crowd's poses would otherwise bring a thousand of them into the cache each frame.
    for (size_t i = 0; i < driven->size();) {
        DrivenProperty& first = (*driven)[i];
        const AnimationKey& key = first.KeyAt(time);
        const size_t end = i + first.RunLength();
        if (first.RunKey() == &key) {
            i = end;
            continue;
        }
        first.SetRunKey(nullptr);
        for (; i < end; ++i) {
            if (driven != _driven) return;
            (*driven)[i].Apply(time, key);
        }
        if (first.Track().Property == AnimatedProperty::Show) first.SetRunKey(&key);
    }
}

}  // namespace pelrook
