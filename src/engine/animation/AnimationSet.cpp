/*
 * Turns the written clips of an animation set into tracks of timed keys, and finds the key and the
 * value for a moment of play. ClipText and TrackText keep the text until the clip's base and
 * length are known; only then are the keys parsed, their missing times filled in and their order
 * checked. Times are stored as shares of the clip's length, 0 to 1. A set can rest on another set,
 * whose clips it inherits or hides by name.
 */
#include "engine/animation/AnimationSet.h"

#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

// Lies outside the 0 to 1 that ParseTime accepts, so no written time is mistaken for it.
constexpr float Untimed = -1;

// Tells properties that switch at a key from those that blend. It rests on the enum's order: a new
// property belongs before or after Active according to its kind.
bool Jumps(AnimatedProperty property) {
    return property >= AnimatedProperty::Active;
}

bool ParseValue(std::string_view text, AnimatedProperty property, AnimationKey& key) {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale: {
            Vec2 vector(0);
            const bool isValid = ParseField(text, vector);
            key.Numbers = {vector, 0, 0};
            return isValid;
        }
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Alpha: return ParseField(text, key.Numbers.x);
        case AnimatedProperty::Color: {
            const auto color = Color::Parse(text);
            if (color) key.Numbers = {color->R, color->G, color->B, color->A};
            return color.has_value();
        }
        case AnimatedProperty::Active:
        case AnimatedProperty::Enabled: key.Numbers.x = text == "true"; return text == "true" || text == "false";
        case AnimatedProperty::Sprite: return text == "-" || ParseField(text, key.Picture);
        case AnimatedProperty::Show:
            if (text != "-") key.Child = text;
            return true;
    }
    return false;
}

// Seconds, or a percentage of the length.
bool ParseTime(std::string_view text, float length, float& time) {
    const bool isPercent = text.ends_with('%');
    if (!ParseField(text.substr(0, text.size() - isPercent), time)) return false;
    // In a clip of 2 seconds both "0.5" and "25%" become 0.25.
    time /= isPercent ? 100 : length;
    return time >= 0 && time <= 1;
}

// "time: value ease", of which only the value is needed.
bool ParseKey(std::string_view text, AnimatedProperty property, float length, AnimationKey& key) {
    const size_t colon = text.find(':');
    key.Time = Untimed;
    if (colon != std::string_view::npos && !ParseTime(Trim(text.substr(0, colon)), length, key.Time)) return false;

    // Without a colon, npos + 1 wraps to 0 and the whole text is taken.
    text = Trim(text.substr(colon + 1));
    const size_t blank = text.rfind(' ');
    // The last word counts as an ease only if it parses as one, so a value of two numbers stays
    // whole.
    if (blank != std::string_view::npos && ParseField(text.substr(blank + 1), key.Curve)) {
        text = Trim(text.substr(0, blank));
    }
    return !text.empty() && ParseValue(text, property, key);
}

// A last key that jumps gets its share of the time like the others; one that is glided to lies at the very end.
void SpreadUntimed(std::vector<AnimationKey>& keys, bool jumps) {
    if (keys.front().Time == Untimed) keys.front().Time = 0;
    if (keys.back().Time == Untimed && !jumps) keys.back().Time = 1;
    // Spreads each run of untimed keys evenly up to the next timed one. Four untimed keys that
    // blend get 0, 1/3, 2/3 and 1; four that jump get 0, 1/4, 1/2 and 3/4, so the last one has its
    // time too.
    for (size_t i = 1; i < keys.size(); ++i) {
        size_t next = i;
        while (next < keys.size() && keys[next].Time == Untimed) ++next;
        const float end = next < keys.size() ? keys[next].Time : 1;
        if (next > i) keys[i].Time = Lerp(keys[i - 1].Time, end, 1 / static_cast<float>(next - i + 1));
    }
}

// The tracks of one node, as written.
struct TrackText {
    std::string NodePath;
    Ease Curve = Ease::InOutSine;
    std::vector<std::pair<AnimatedProperty, std::vector<std::string>>> Keys;

    void Describe(Fields& fields) {
        fields("Node", NodePath);
        fields("Ease", Curve);
        for (const AnimatedProperty property : EnumValues<AnimatedProperty>()) {
            std::vector<std::string> keys;
            fields(ToString(property), keys);
            // Empty lists are left out, as SpreadUntimed needs at least one key.
            if (!keys.empty()) Keys.emplace_back(property, std::move(keys));
        }
    }

    void AddTo(AnimationClip& clip, const Fields& fields) const {
        for (const auto& [property, texts] : Keys) {
            const std::string where = fmt::format("Clip {}, {} of \"{}\"", clip.Name, ToString(property), NodePath);
            AnimationTrack track{NodePath, property, {}};
            for (const std::string& text : texts) {
                AnimationKey& key = track.Keys.emplace_back();
                key.Curve = Curve;
                if (!ParseKey(text, property, clip.Length, key)) {
                    fields.Fail(fmt::format("{}: the key \"{}\" is malformed or past the end", where, text));
                }
            }
            SpreadUntimed(track.Keys, Jumps(property));
            // Equal times pass: the value then changes at once at that moment.
            if (!std::ranges::is_sorted(track.Keys, {}, &AnimationKey::Time)) {
                fields.Fail(where + ": the keys are out of order");
            }
            // A track replaces the inherited one for the same node and property as a whole; their
            // keys are not merged.
            std::erase_if(clip.Tracks, [&](const AnimationTrack& other) {
                return other.NodePath == track.NodePath && other.Property == track.Property;
            });
            clip.Tracks.push_back(std::move(track));
        }
    }
};

// A clip as written. The optional fields show what was left out, which Build takes from the base
// clip or the defaults.
struct ClipText {
    std::string Name;
    std::string BasedOn;
    std::optional<float> Length;
    std::optional<bool> Loop;
    std::optional<std::string> Then;
    std::vector<TrackText> Tracks;

    void Describe(Fields& fields) {
        fields("Name", Name);
        fields("BasedOn", BasedOn);
        fields("Length", Length);
        fields("Loop", Loop);
        fields("Then", Then);
        Tracks.emplace_back().Describe(fields);
        fields.List("track", Tracks);
        if (Name.empty() || Length.value_or(1) <= 0) fields.Fail("A clip needs a Name, and a Length above 0");
    }

    AnimationClip Build(const AnimationSet& set, const Fields& fields) const {
        // Only earlier clips of this set can be found, then those of its base set, so a clip may
        // build on an inherited one of its own name.
        const AnimationClip* base = set.FindClip(BasedOn);
        if (!base && !BasedOn.empty()) fields.Fail(fmt::format("Clip {}: no clip {} comes before it", Name, BasedOn));

        AnimationClip clip = base ? *base : AnimationClip{};
        clip.Name = Name;
        clip.Length = Length.value_or(clip.Length);
        clip.Loop = Loop.value_or(clip.Loop);
        clip.Then = Then.value_or(clip.Then);
        // Needs the final length, by which key times in seconds are divided. Inherited keys keep
        // their shares, so a new length stretches them.
        for (const TrackText& track : Tracks) track.AddTo(clip, fields);
        return clip;
    }
};

}  // namespace

// With the hint kept between calls, steady play finds its key in the first two tests, and a jump
// in time falls back to a binary search. A time before the first key gives that key.
const AnimationKey& AnimationTrack::KeyAt(float time, size_t& hint) const {
    const auto holds = [&](size_t at) {
        return at < Keys.size() && Keys[at].Time <= time && (at + 1 == Keys.size() || time < Keys[at + 1].Time);
    };
    if (holds(hint)) return Keys[hint];
    if (holds(hint + 1)) return Keys[++hint];
    const auto next = std::ranges::upper_bound(Keys, time, {}, &AnimationKey::Time);
    hint = next == Keys.begin() ? 0 : static_cast<size_t>(next - Keys.begin()) - 1;
    return Keys[hint];
}

// Needs a key from KeyAt, since it reads the one after it in the list. The curve is that of the
// key being approached, and the blend is unclamped, so an ease may overshoot.
Vec4 AnimationTrack::NumbersAt(float time, const AnimationKey& from) const {
    if (Jumps(Property) || time <= from.Time || &from == &Keys.back()) return from.Numbers;
    const AnimationKey& to = (&from)[1];
    return LerpUnclamped(from.Numbers, to.Numbers, Easing{to.Curve}((time - from.Time) / (to.Time - from.Time)));
}

PELROOK_COMPONENT(AnimationSet);

void AnimationSet::Describe(Fields& fields) {
    fields("Set", _base);
    if (!fields.IsReading()) return fields.Computed(_clips);

    std::vector<ClipText> texts;
    fields.List("clip", texts);
    for (const ClipText& text : texts) {
        if (std::ranges::count(texts, text.Name, &ClipText::Name) > 1) fields.Fail("Two clips are named " + text.Name);
        _clips.push_back(text.Build(*this, fields));
    }
}

const AnimationClip* AnimationSet::FindClip(std::string_view name) const {
    const auto own = std::ranges::find(_clips, name, &AnimationClip::Name);
    if (own != _clips.end()) return &*own;
    return _base ? _base->FindClip(name) : nullptr;
}

std::vector<const AnimationClip*> AnimationSet::Clips() const {
    std::vector<const AnimationClip*> clips;
    for (const AnimationSet* set = this; set; set = set->_base) {
        for (const AnimationClip& clip : set->_clips) {
            // Skips a clip hidden by one of the same name nearer to this set.
            if (FindClip(clip.Name) == &clip) clips.push_back(&clip);
        }
    }
    return clips;
}

}  // namespace pelrook
