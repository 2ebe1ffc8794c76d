// What an emitter throws and how it flies; docs/content.md explains each field. Lengths are in the units of the
// emitter's node, times in seconds and angles in degrees.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/resources/Assets.h"

namespace pelrook {

class Fields;

PELROOK_ENUM(EmissionShape, Disc, Ring, Box);

struct ParticleSettings {
    // Each particle draws its own value between x and y.
    using Range = Vec2;

    struct Burst {
        float Time = 0;
        int Count = 0;
    };

    float Duration = 1;
    float Delay = 0;
    bool Loop = false;
    bool Prewarm = false;
    bool PlayOnEnable = true;
    bool DestroyWhenDone = false;
    float Rate = 0;
    float RateOverDistance = 0;
    std::vector<Burst> Bursts;

    EmissionShape Shape = EmissionShape::Disc;
    Vec2 Area{0};
    float Direction = 90;
    float Spread = 360;
    bool Outward = false;
    bool WorldSpace = false;

    Range Lifetime{1};
    Range Speed{0};
    Range Size{0.25f};
    Range Rotation{0};
    Range Spin{0};
    Range Tumble{0};

    float Gravity = 0;
    float Drag = 0;
    float Sway = 0;
    float SwayRate = 0.5f;

    std::vector<const Sprite*> Sprites;
    bool Flipbook = false;
    std::vector<Color> Colors;
    std::vector<float> SizeOverLife;
    std::vector<float> AlphaOverLife;
    std::vector<Color> ColorOverLife;
    bool AlignToVelocity = false;
    float Stretch = 0;
    bool Additive = false;

    void Describe(Fields& fields);
};

// "count" or "time: count".
bool ParseField(std::string_view text, ParticleSettings::Burst& burst);

}  // namespace pelrook
