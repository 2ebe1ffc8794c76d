/*
 * Reads and checks the settings of an emitter. Describe ties each one to its field name and, when
 * reading, refuses values that the emitter's arithmetic cannot take. ParseField gives bursts their
 * own short text form.
 */
#include "engine/render/ParticleSettings.h"

#include "engine/scene/Fields.h"

namespace pelrook {

bool ParseField(std::string_view text, ParticleSettings::Burst& burst) {
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos && !ParseField(text.substr(0, colon), burst.Time)) return false;
    // Without a colon, adding 1 to npos wraps to 0, so the whole text is the count and the time
    // stays as it was.
    return ParseField(text.substr(colon + 1), burst.Count) && burst.Time >= 0;
}

void ParticleSettings::Describe(Fields& fields) {
    fields("Duration", Duration);
    fields("Delay", Delay);
    fields("Loop", Loop);
    fields("Prewarm", Prewarm);
    fields("PlayOnEnable", PlayOnEnable);
    fields("DestroyWhenDone", DestroyWhenDone);
    fields("Rate", Rate);
    fields("RateOverDistance", RateOverDistance);
    fields("Bursts", Bursts);

    fields("Shape", Shape);
    fields("Area", Area);
    fields("Direction", Direction);
    fields("Spread", Spread);
    fields("Outward", Outward);
    fields("WorldSpace", WorldSpace);

    fields("Lifetime", Lifetime);
    fields("Speed", Speed);
    fields("Size", Size);
    fields("Rotation", Rotation);
    fields("Spin", Spin);
    fields("Tumble", Tumble);

    fields("Gravity", Gravity);
    fields("Drag", Drag);
    fields("Sway", Sway);
    fields("SwayRate", SwayRate);

    fields("Sprites", Sprites);
    fields("Flipbook", Flipbook);
    fields("Colors", Colors);
    fields("SizeOverLife", SizeOverLife);
    fields("AlphaOverLife", AlphaOverLife);
    fields("ColorOverLife", ColorOverLife);
    fields("AlignToVelocity", AlignToVelocity);
    fields("Stretch", Stretch);
    fields("Additive", Additive);

    if (!fields.IsReading()) return;
    // The emitter divides by both. Each end of Lifetime is checked, since a particle's own lies
    // between them.
    if (Duration <= 0 || Lifetime.x <= 0 || Lifetime.y <= 0) fields.Fail("Duration and Lifetime must be above 0");
    // BurstsBefore counts on this: with a Duration of 1, a burst at 1 would count -1 at time 0 and
    // 0 at time 0.1, and so go off in the first frame.
    if (std::ranges::any_of(Bursts, [&](const Burst& burst) { return burst.Time >= Duration; })) {
        fields.Fail("A burst must come before the Duration is over");
    }
}

}  // namespace pelrook
