#include "engine/animation/Animator.h"

#include <algorithm>
#include <set>
#include <string_view>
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
            if (!DrivenProperty::Bind(track, GetNode()).empty()) {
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
    for (const AnimationTrack& track : clip->Tracks) {
        auto part = std::ranges::find(parts, std::string_view(track.NodePath), &decltype(parts)::value_type::first);
        if (part == parts.end()) part = parts.insert(part, {track.NodePath, DrivenProperty::Target(track, GetNode())});
        std::ranges::move(DrivenProperty::Bind(track, part->second), std::back_inserter(*driven));
    }
    _clip = clip;
    _seconds = 0;
    _wasAskedWhileOff = !IsLive();
    if (const auto before = std::exchange(_driven, driven)) {
        for (DrivenProperty& old : *before) {
            if (std::ranges::none_of(*driven, [&](DrivenProperty& next) { return next.TakeOver(old); })) old.Restore();
        }
    }
    Apply();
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
    // The children that a Show track drives come one after another, and share its key.
    const AnimationTrack* track = nullptr;
    const AnimationKey* key = nullptr;
    for (DrivenProperty& property : *driven) {
        if (driven != _driven) return;
        if (&property.Track() != track || track->Property != AnimatedProperty::Show) {
            track = &property.Track();
            key = &property.KeyAt(time);
        }
        property.Apply(time, *key);
    }
}

}  // namespace pelrook
