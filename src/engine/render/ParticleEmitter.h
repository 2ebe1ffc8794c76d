// Throws sprites and moves them. Play, Stop, Clear and the speed reach the emitters below its node too, so an effect
// of several layers is driven through its root.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/ParticleSettings.h"

namespace pelrook {

class ParticleEmitter : public Drawable {
public:
    // Of one emitter; further ones are not thrown.
    static constexpr int MostParticles = 1000;

    ParticleSettings Settings;

    // From the start. The first particles come late in the frame, so the node may still be placed after this.
    void Play();

    // The particles in the air live on. Deactivating the node removes them.
    void Stop();
    void Clear();

    // At once, playing or not, and from this emitter alone.
    void Emit(int count);

    // While it or an emitter below it has particles in the air or to come.
    bool IsPlaying() const;

    // Of the emission, at speed 1.
    float Duration() const { return Settings.Duration; }

    float SimulationSpeed() const { return _simulationSpeed; }

    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Draw(Painter& painter) const override;
    std::optional<Rect> WorldBounds() const override;

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    // In the world or in the node, as the settings say.
    struct Particle {
        Vec2 Position{0};
        Vec2 Velocity{0};
        float Unit = 1;  // What a length of the settings measures there.
        float Age = 0;
        float Lifetime = 0;
        float Size = 0;
        float Rotation = 0;
        float Spin = 0;
        float Tumble = 0;
        float Phase = 0;
        Color Tint;
        const Sprite* Picture = nullptr;
    };

    void Restart();
    void Simulate(float seconds);
    void EmitDue(float seconds);
    int BurstsBefore(double time) const;
    void Spawn(Vec2 worldOffset, float age);
    void Move(Particle& particle, float seconds) const;

    // Takes a square of side 1 around the origin to the particle.
    Affine ToWorld(const Particle& particle) const;

    std::vector<Particle> _particles;
    float _simulationSpeed = 1;
    bool _isEmitting = false;
    bool _hasPlayed = false;

    // Since the end of the delay.
    double _time = 0;

    // The fraction of a particle that the rates have earned.
    float _owed = 0;

    // None before the first frame of a play.
    std::optional<Vec2> _lastPosition;
};

}  // namespace pelrook
