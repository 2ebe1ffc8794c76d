// Lights multiply the colours of lit sprites, and never touch the graphics of a canvas.
#pragma once

#include <vector>

#include "engine/tween/Tweens.h"

namespace pelrook {

// Its colour's alpha scales it as the intensity does.
class Light : public Tintable {
public:
    float Intensity = 1;

    Vec3 Strength() const;

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

// Falls on everything alike. Several add up; while none is on, the light is white.
class GlobalLight : public Light {};

// Adds its full strength within the inner radius, and fades to nothing at the outer. The radii are world units.
class PointLight : public Light {
public:
    float InnerRadius = 0;
    float OuterRadius = 1;

protected:
    void Describe(Fields& fields) override;
};

// The lights that are on at one moment.
class Lighting {
public:
    static Lighting Gather();

    Vec3 Ambient() const { return _ambient; }
    Vec3 At(Vec2 position) const;

    // Whether a point light may reach into this part of the world.
    bool VariesOver(const Rect& area) const;

private:
    struct Spot {
        Vec2 Center;
        float InnerRadius;
        float OuterRadius;
        Vec3 Strength;
    };

    Vec3 _ambient{1};
    std::vector<Spot> _spots;
};

}  // namespace pelrook
