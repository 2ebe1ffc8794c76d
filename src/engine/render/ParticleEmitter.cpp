/*
 * Throws particles, moves them and draws them. Restart sets the clock, the owed fraction and the
 * last position for a new play; each late update then runs Simulate, which moves the particles,
 * drops those past their lifetime and lets EmitDue work out what the bursts and rates owe for that
 * stretch of time. Spawn rolls a particle's values once, and Move carries it on from there. Draw
 * and WorldBounds both place particles through ToWorld.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr float PrewarmStep = 0.05f;

float Roll(ParticleSettings::Range range) {
    return Lerp(range.x, range.y, Random::Cosmetic().Value());
}

template <class T>
T PickFrom(const std::vector<T>& choices, T fallback) {
    return choices.empty() ? fallback : choices[Random::Cosmetic().Range(0, static_cast<int>(choices.size()))];
}

// The stops lie evenly along the life.
template <class T>
T Along(const std::vector<T>& stops, float life, T fallback) {
    if (stops.empty()) return fallback;
    // With stops 0, 1 and 0, a life of 0.75 gives place 1.5, halfway from the second to the third,
    // so 0.5. At the end of life the next stop is held to the last one, and a single stop is
    // constant.
    const float place = Clamp01(life) * static_cast<float>(stops.size() - 1);
    const auto index = static_cast<size_t>(place);
    return Lerp(stops[index], stops[std::min(index + 1, stops.size() - 1)], place - static_cast<float>(index));
}

Vec2 PointIn(EmissionShape shape, Vec2 area) {
    if (shape == EmissionShape::Box) return area * Vec2{Roll({-0.5f, 0.5f}), Roll({-0.5f, 0.5f})};
    // The root spreads points evenly over the disc; a radius rolled directly would crowd them at
    // the centre. An area with unequal sides makes an ellipse.
    const float radius = shape == EmissionShape::Ring ? 0.5f : std::sqrt(Roll({0, 0.25f}));
    return area * Rotated({radius, 0}, Roll({0, 360}));
}

float HeadingOf(Vec2 vector) {
    return ToDegrees(std::atan2(vector.y, vector.x));
}

float UnitOf(const Affine& toWorld) {
    return (glm::length(toWorld.X) + glm::length(toWorld.Y)) / 2;
}

}  // namespace

PELROOK_COMPONENT(ParticleEmitter);

void ParticleEmitter::Describe(Fields& fields) {
    Drawable::Describe(fields);
    Settings.Describe(fields);
    fields("SimulationSpeed", _simulationSpeed);
}

void ParticleEmitter::Play() {
    for (const auto& emitter : GetNode().GetAllInChildren<ParticleEmitter>()) emitter->Restart();
}

void ParticleEmitter::Stop() {
    for (const auto& emitter : GetNode().GetAllInChildren<ParticleEmitter>()) emitter->_isEmitting = false;
}

void ParticleEmitter::Clear() {
    for (const auto& emitter : GetNode().GetAllInChildren<ParticleEmitter>()) emitter->_particles.clear();
}

void ParticleEmitter::Emit(int count) {
    // Set here too, so that DestroyWhenDone also works for an emitter that is never played, only
    // told to emit.
    _hasPlayed = true;
    for (int i = 0; i < std::min(count, MostParticles); ++i) Spawn(Vec2(0), 0);
}

bool ParticleEmitter::IsPlaying() const {
    return std::ranges::any_of(GetNode().GetAllInChildren<ParticleEmitter>(), [](const auto& emitter) {
        return emitter->IsLive() && (emitter->_isEmitting || !emitter->_particles.empty());
    });
}

void ParticleEmitter::OnEnable() {
    if (Settings.PlayOnEnable) Restart();
}

void ParticleEmitter::OnDisable() {
    // If _hasPlayed stayed set, an emitter with DestroyWhenDone that is enabled again without
    // playing would destroy its node at its next update.
    _isEmitting = _hasPlayed = false;
    _particles.clear();
}

void ParticleEmitter::Restart() {
    // Particles already in the air are kept. Forgetting the last position stops a node that was
    // moved between plays from throwing a trail along that way.
    _isEmitting = _hasPlayed = true;
    _time = -Settings.Delay;
    _owed = 0;
    _lastPosition.reset();
}

void ParticleEmitter::OnLateUpdate() {
    // True only before the first step of a play, since EmitDue sets the position, and only with no
    // particles left over. A longest life of 2 seconds takes 40 steps, which also use up any
    // delay.
    if (Settings.Prewarm && _isEmitting && !_lastPosition && _particles.empty()) {
        const float longestLife = std::max(Settings.Lifetime.x, Settings.Lifetime.y);
        for (int step = CeilToInt(longestLife / PrewarmStep); step > 0; --step) Simulate(PrewarmStep);
    }
    Simulate(Clock::DeltaTime() * std::max(_simulationSpeed, 0.0f));
    // Its own state is tested first, as IsPlaying searches the nodes below; through it the node
    // also waits for their emitters.
    if (Settings.DestroyWhenDone && _hasPlayed && _particles.empty() && !IsPlaying()) GetNode().Destroy();
}

void ParticleEmitter::Simulate(float seconds) {
    for (Particle& particle : _particles) Move(particle, seconds);
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    // Comes last, because Spawn already moves a new particle by its own age, and because the dead
    // have by then made room under the limit.
    if (_isEmitting) EmitDue(seconds);
}

void ParticleEmitter::EmitDue(float seconds) {
    const Affine& toWorld = GetNode().LocalToWorld();
    const Vec2 wayBack = _lastPosition.value_or(toWorld.Origin) - toWorld.Origin;
    _lastPosition = toWorld.Origin;

    // Time below 0 is the delay, so a frame that crosses its end emits only for the part after it.
    // Likewise, the frame that passes the Duration still emits up to it.
    const double from = std::max(_time, 0.0);
    _time += seconds;
    const double to = Settings.Loop ? _time : std::min<double>(_time, Settings.Duration);
    _isEmitting = Settings.Loop || _time < Settings.Duration;
    if (to <= from) return;
    Emit(BurstsBefore(to) - BurstsBefore(from));

    // Spread over the frame's time and the node's way, so that a fast trail has no beads.
    const float unit = UnitOf(toWorld);
    // At a rate of 30, a frame of 0.05 seconds earns 1.5: one particle is thrown and 0.5 is kept
    // for the next. Distance is divided by the unit to count in the node's lengths, not the
    // world's.
    _owed += Settings.Rate * static_cast<float>(to - from);
    if (unit > 0) _owed += Settings.RateOverDistance * glm::length(wayBack) / unit;
    const int count = std::min(FloorToInt(_owed), MostParticles);
    _owed = Repeat(_owed, 1);
    // The oldest goes first, so that newer ones are drawn over it. Of four, they lie 0.75, 0.5,
    // 0.25 and 0 of the way back, with ages to match.
    for (int i = count - 1; i >= 0; --i) {
        const float earlier = static_cast<float>(i) / static_cast<float>(count);
        Spawn(wayBack * earlier, seconds * earlier);
    }
}

int ParticleEmitter::BurstsBefore(double time) const {
    int total = 0;
    for (const ParticleSettings::Burst& burst : Settings.Bursts) {
        // Counts how often the burst came strictly before the time, once in each Duration. With a
        // burst at 0.2 and a Duration of 1, time 0.2 gives 0, 0.5 gives 1 and 1.5 gives 2. So a
        // burst right at a frame's start belongs to that frame, and one at its end to the next.
        total += burst.Count * static_cast<int>(std::ceil((time - burst.Time) / Settings.Duration));
    }
    return total;
}

void ParticleEmitter::Spawn(Vec2 worldOffset, float age) {
    if (ParticleCount() >= MostParticles) return;
    Particle& particle = _particles.emplace_back();
    particle.Position = PointIn(Settings.Shape, Settings.Area);
    // A particle at the very centre has no outward heading and takes the Direction. Spread is the
    // full angle: 40 around 90 gives 70 to 110.
    const float heading = Settings.Outward && particle.Position != Vec2(0)
                              ? HeadingOf(particle.Position)
                              : Settings.Direction + Roll({-0.5f, 0.5f}) * Settings.Spread;
    particle.Velocity = Rotated({Roll(Settings.Speed), 0}, heading);
    particle.Lifetime = Roll(Settings.Lifetime);
    particle.Size = Roll(Settings.Size);
    particle.Rotation = Roll(Settings.Rotation);
    particle.Spin = Roll(Settings.Spin);
    particle.Tumble = Roll(Settings.Tumble);
    particle.Phase = Roll({0, 2 * Pi});
    particle.Tint = PickFrom(Settings.Colors, Color::White);
    particle.Picture = PickFrom<const Sprite*>(Settings.Sprites, nullptr);

    if (Settings.WorldSpace) {
        const Affine& toWorld = GetNode().LocalToWorld();
        particle.Position = toWorld * particle.Position + worldOffset;
        // Only the axes apply, since a velocity has no origin.
        particle.Velocity = toWorld.X * particle.Velocity.x + toWorld.Y * particle.Velocity.y;
        particle.Unit = UnitOf(toWorld);
    }
    Move(particle, age);
}

void ParticleEmitter::Move(Particle& particle, float seconds) const {
    const Vec2 before = particle.Velocity;
    particle.Velocity.y -= Settings.Gravity * particle.Unit * seconds;
    // Exponential, so the slowing does not depend on how time is cut into frames. The position
    // then moves by the mean of the old and new velocity.
    particle.Velocity *= std::exp(-Settings.Drag * seconds);
    particle.Position += (before + particle.Velocity) * (seconds / 2);
    particle.Age += seconds;

    // Adds the speed of a sine of height Sway straight to the position. Velocity stays free of it,
    // so stretching and alignment do not follow the swing, and the random phase keeps particles
    // out of step.
    const float pace = 2 * Pi * Settings.SwayRate;
    particle.Position.x +=
        Settings.Sway * particle.Unit * pace * std::cos(particle.Phase + pace * particle.Age) * seconds;
}

Affine ParticleEmitter::ToWorld(const Particle& particle) const {
    Vec2 size(particle.Size * particle.Unit * Along(Settings.SizeOverLife, particle.Age / particle.Lifetime, 1.0f));
    // A particle that has shrunk to nothing stays gone, instead of showing as a streak.
    if (size.x > 0) size.x += Settings.Stretch * glm::length(particle.Velocity);
    if (particle.Tumble != 0) size.y *= std::cos(particle.Phase + 2 * Pi * particle.Tumble * particle.Age);

    const float heading = Settings.AlignToVelocity ? HeadingOf(particle.Velocity) : 0;
    const Affine pose =
        Affine::From(particle.Position, heading + particle.Rotation + particle.Spin * particle.Age, size);
    return Settings.WorldSpace ? pose : GetNode().LocalToWorld() * pose;
}

void ParticleEmitter::Draw(Painter& painter) const {
    Paint paint;
    paint.IsAdditive = Settings.Additive;
    for (const Particle& particle : _particles) {
        const float life = particle.Age / particle.Lifetime;
        paint.Tint = GetColor() * particle.Tint * Along(Settings.ColorOverLife, life, Color::White);
        paint.Tint.A *= Along(Settings.AlphaOverLife, life, 1.0f);

        const Sprite* sprite = particle.Picture;
        if (const int frames = static_cast<int>(std::ssize(Settings.Sprites)); Settings.Flipbook && frames > 0) {
            // Replaces the picture picked at birth. With 4 frames, a life of 0.6 shows index 2;
            // the limit holds a life of 1 to the last frame.
            sprite = Settings.Sprites[std::min(FloorToInt(life * static_cast<float>(frames)), frames - 1)];
        }
        if (sprite) {
            // Size is the sprite's width, and its height follows: 50 by 100 at size 2 is drawn 2
            // wide and 4 high, before stretch and tumble.
            const Affine toUnitWidth = Affine::From(Vec2(0), 0, Vec2(1 / sprite->Bounds.Width()));
            painter.DrawSprite(*sprite, ToWorld(particle) * toUnitWidth, paint);
        } else {
            painter.FillRect(ToWorld(particle), {Vec2(-0.5f), Vec2(0.5f)}, paint);
        }
    }
}

std::optional<Rect> ParticleEmitter::WorldBounds() const {
    std::optional<Rect> bounds;
    for (const Particle& particle : _particles) {
        const Rect box = ToWorld(particle).Bounds({Vec2(-0.5f), Vec2(0.5f)});
        bounds = bounds ? bounds->United(box) : box;
    }
    return bounds;
}

}  // namespace pelrook
