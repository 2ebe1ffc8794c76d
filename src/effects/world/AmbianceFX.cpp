/*
 * Shows a world's ambient effect at random places in a rectangle, once or in an endless routine
 * with a sound, and plays pooled effects where hits land. Init makes the ambient emitter and the
 * hit pool, so it has to run before Play and PlayHitFXAt. Hits add to an offset that the routine
 * waits out before its next show.
 */
#include "effects/world/AmbianceFX.h"

#include "common/audio/AudioManager.h"
#include "effects/FX.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr int HitPoolSize = 6;
constexpr float DelayPerHit = 1.5f;

float Roll(float min, float max) {
    return Random::Cosmetic().Range(min, max);
}

void PlayAt(ParticleEmitter& effect, Vec2 position) {
    effect.GetNode().SetPosition(Vec3(position, -10));
    effect.Play();
}

}  // namespace

PELROOK_COMPONENT(AmbianceFX);

Ref<AmbianceFX> AmbianceFX::Create(std::string_view worldId, pelrook::FX& fx) {
    const auto ambiance = Instantiate<AmbianceFX>("FXAmbiance" + std::string(worldId));
    return ambiance ? ambiance->Init(fx) : nullptr;
}

Ref<AmbianceFX> AmbianceFX::Init(pelrook::FX& fx) {
    _fx = fx;
    _ambianceFx = Instantiate<ParticleEmitter>(FX, GetNode());

    // Emitters start when they are created, but this one has to wait for its turn.
    if (_ambianceFx) _ambianceFx->Stop();
    if (HitFX) fx.AddNewPool(*HitFX, HitPoolSize);
    return this;
}

void AmbianceFX::Play() {
    // With either limit at 0 the effect shows at once, with no routine and no sound.
    if (_ambianceFx && (IntervalSecMin == 0 || IntervalSecMax == 0)) return PlayAmbiance();
    if (!SFX && !_ambianceFx) return;
    // A second Play replaces the running routine, so two never overlap.
    _ambianceIntervalCR.Stop();
    _ambianceIntervalCR = StartRoutine(PlayAmbianceIntervalFXCR());
}

void AmbianceFX::PlayAmbiance() {
    if (_ambianceFx) PlayAt(*_ambianceFx, Vec2{Roll(FXPosMin.x, FXPosMax.x), Roll(FXPosMin.y, FXPosMax.y)});
}

void AmbianceFX::PlayHitFXAt(Vec3 position) {
    if (!HitFX || !HitFX->Find<ParticleEmitter>()) return;
    const Ref<Node> effect = _fx->GetFX(HitFX->Name);
    const Ref<ParticleEmitter> emitter = effect->Get<ParticleEmitter>();
    PlayAt(*emitter, position);
    // Half the playing time is added before the pool gets the effect back: 2 seconds at double
    // speed give 1.5.
    _fx->ReleaseAfter(HitFX->Name, effect, emitter->Duration() / emitter->SimulationSpeed() * 1.5f);
    AddOffset(DelayPerHit);
}

void AmbianceFX::Release(std::string_view fxName, const Ref<Node>& effect) {
    _fx->Release(fxName, effect);
}

void AmbianceFX::Describe(Fields& fields) {
    fields("FX", FX);
    fields("SFX", SFX);
    fields("HitFX", HitFX);
    fields("FXPosMin", FXPosMin);
    fields("FXPosMax", FXPosMax);
    fields("IntervalSecMin", IntervalSecMin);
    fields("IntervalSecMax", IntervalSecMax);
}

Routine AmbianceFX::PlayAmbianceIntervalFXCR() {
    co_await NextFrame();
    while (true) {
        // Hits that landed during this wait are paid for after it: two put the show off by 3
        // seconds. The offset is zeroed as it is taken, so hits during the extra wait cause a
        // further one.
        co_await Seconds(Roll(IntervalSecMin, IntervalSecMax));
        while (_ambianceFXTimeOffset > 0) co_await Seconds(std::exchange(_ambianceFXTimeOffset, 0));
        if (SFX) {
            AudioManager::Instance().PlaySound(SFX, Roll(0.9f, 1.1f), 1);
            co_await NextFrame();
        }
        PlayAmbiance();
    }
}

}  // namespace pelrook
