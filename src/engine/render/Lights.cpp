/*
 * Enabled lights register in a list, from which Gather copies their positions, radii and strengths
 * into a Lighting. Later changes to the lights do not reach that copy.
 */
#include "engine/render/Lights.h"

#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

std::vector<const Light*> liveLights;

}  // namespace

PELROOK_COMPONENT(GlobalLight);
PELROOK_COMPONENT(PointLight);

Vec3 Light::Strength() const {
    const Color color = GetColor();
    return Vec3(color.R, color.G, color.B) * color.A * Intensity;
}

void Light::Describe(Fields& fields) {
    Tintable::Describe(fields);
    fields("Intensity", Intensity);
}

void Light::OnEnable() {
    liveLights.push_back(this);
}

void Light::OnDisable() {
    std::erase(liveLights, this);
}

void PointLight::Describe(Fields& fields) {
    Light::Describe(fields);
    fields("InnerRadius", InnerRadius);
    fields("OuterRadius", OuterRadius);
}

Lighting Lighting::Gather() {
    Lighting lighting;
    // Empty until a light other than a point light is found, so one of zero strength gives
    // darkness, while having none gives white.
    std::optional<Vec3> ambient;
    for (const Light* light : liveLights) {
        if (const auto* point = dynamic_cast<const PointLight*>(light)) {
            lighting._spots.push_back(
                {point->GetNode().Position(), point->InnerRadius, point->OuterRadius, point->Strength()});
        } else {
            ambient = ambient.value_or(Vec3(0)) + light->Strength();
        }
    }
    lighting._ambient = ambient.value_or(Vec3(1));
    return lighting;
}

Vec3 Lighting::At(Vec2 position) const {
    Vec3 sum = _ambient;
    for (const Spot& spot : _spots) {
        // The floor keeps the division below finite when the two radii are equal.
        const float fade = std::max(spot.OuterRadius - spot.InnerRadius, 1e-3f);
        const float share = Clamp01((spot.OuterRadius - glm::distance(position, spot.Center)) / fade);
        // Smoothstep, level at both radii. With radii 1 and 3, a distance of 2.5 gives a share of
        // 0.25 and about 0.16 of the strength.
        sum += spot.Strength * (share * share * (3 - 2 * share));
    }
    return sum;
}

bool Lighting::VariesOver(const Rect& area) const {
    return std::ranges::any_of(_spots, [&](const Spot& spot) {
        // Tests the square around the light's circle, so an area near its corner may count
        // although no light falls there.
        return area.Overlaps({spot.Center - spot.OuterRadius, spot.Center + spot.OuterRadius});
    });
}

}  // namespace pelrook
