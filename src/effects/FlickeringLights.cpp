/*
 * Drives a sibling light, recolouring it on every update and, for an explosion, running its radius
 * and intensity up and down once. ExplosionLight inherits the light field and the flicker, so its
 * colour wavers during the flare.
 */
#include "effects/FlickeringLights.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/Lights.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(TorchLight);
PELROOK_COMPONENT(ExplosionLight);

void TorchLight::Describe(Fields& fields) {
    fields.Sibling(_light);
}

void TorchLight::OnUpdate() {
    // Red stays at 245 and blue at 0; only green varies, from 120 to 150.
    _light->SetColor({245.0f / 255, Random::Cosmetic().Range(120.0f, 150.0f) / 255, 0, _light->Alpha()});
}

void ExplosionLight::OnCreate() {
    StartRoutine(ExplosionCR());
}

Routine ExplosionLight::ExplosionCR() {
    _light->SetEnabled(true);
    _light->InnerRadius = 0.25f;
    co_await GlideCR(0, 1, 0.2f);
    co_await GlideCR(1, 0, 0.12f);
    _light->SetEnabled(false);
}

// Between two degrees of flare, where 1 is the peak.
Routine ExplosionLight::GlideCR(float from, float to, float seconds) {
    // Halfway through the rise the flare is 0.5, giving a radius of 4 and an intensity of 1.25.
    // The loop ends before setting the exact target; the fall then starts at the peak.
    for (float time = 0; time < seconds; time += Clock::DeltaTime()) {
        const float flare = Lerp(from, to, time / seconds);
        _light->OuterRadius = Lerp(2.0f, 6.0f, flare);
        _light->Intensity = Lerp(1.0f, 1.5f, flare);
        co_await NextFrame();
    }
}

}  // namespace pelrook
