// A world's ambiance during a level: an effect and a sound now and then, and a touch of the world on every hit.
#pragma once

#include <string_view>

#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"

namespace pelrook {

class FX;
class ParticleEmitter;

class AmbianceFX : public Component {
public:
    // Any of the three may be missing. The effects have a ParticleEmitter on their root.
    const Node* FX = nullptr;
    const AudioClip* SFX = nullptr;
    const Node* HitFX = nullptr;

    // The corners of the area where the effect shows.
    Vec2 FXPosMin{0};
    Vec2 FXPosMax{0};

    // With either at 0, the effect shows once only.
    float IntervalSecMin = 0;
    float IntervalSecMax = 0;

    // Empty for a world without one.
    static Ref<AmbianceFX> Create(std::string_view worldId, pelrook::FX& fx);
    Ref<AmbianceFX> Init(pelrook::FX& fx);

    void Play();
    void PlayAmbiance();

    // Also puts the next show off a little.
    void PlayHitFXAt(Vec3 position);
    void AddOffset(float seconds) { _ambianceFXTimeOffset += seconds; }

    void Release(std::string_view fxName, const Ref<Node>& effect);

protected:
    void Describe(Fields& fields) override;

private:
    Routine PlayAmbianceIntervalFXCR();

    RoutineHandle _ambianceIntervalCR;
    Ref<ParticleEmitter> _ambianceFx;
    Ref<pelrook::FX> _fx;
    float _ambianceFXTimeOffset = 0;
};

}  // namespace pelrook
