/*
 * Flies bursts of pooled pictures to a target and reports back through the burst's actions. Spawn
 * starts one FlyCR for each picture, which scatters it, slows it and hands it to a
 * RewardRigidbody; that steers it in and calls OnRewardTargetReached. There the picture returns to
 * its pool and the shared AnimationState counts down, and the last arrival ends the burst. A burst
 * without a pool or a target still runs its actions, so that what it pays is not lost.
 */
#include "battle/loot/RewardSpawner.h"

#include "board/GridCircle.h"
#include "data/GameConstant.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"

namespace pelrook {
namespace {

constexpr std::pair<const char*, int> PoolSize[] = {
    {RewardSpawner::LootKingToken, 20},   {RewardSpawner::LootKingTokenUI, 20}, {RewardSpawner::LootCoin, 50},
    {RewardSpawner::LootCoinUI, 20},      {RewardSpawner::LootRuby, 12},        {RewardSpawner::LootRubyUI, 20},
    {RewardSpawner::LootCheckpointUI, 1},
};

constexpr float LongestFlight = 5;

// From this near it no longer speeds up but goes straight in.
constexpr float HomingDistance = 4;

float DrawSpeed() {
    const float speed = Random::Cosmetic().Range(-1.0f, 1.0f) * 1.75f;
    // Moves the draw one away from zero, so that a picture does not start almost at rest: 0.7
    // becomes 1.7 and -0.7 becomes -1.7.
    return speed + Sign(speed);
}

}  // namespace

PELROOK_COMPONENT(RewardSpawner);

void RewardRigidbody::SetTarget(const Ref<Node>& target, float pullForce, Action onArrival, bool useInGameDepth) {
    _target = target;
    _pullForce = pullForce;
    _onArrival = std::move(onArrival);
    _useInGameDepth = useInGameDepth;
    UseGravity = false;
}

void RewardRigidbody::OnUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    if (_target) Steer(seconds);
    Vec3 position = GetNode().Position() + Vec3(Velocity * seconds, 0);
    if (UseGravity) position.y -= 9.81f * seconds;
    if (_useInGameDepth) position.z = GridCircle::GetPositionZ(position);
    GetNode().SetPosition(position);
}

void RewardRigidbody::Steer(float seconds) {
    const Vec2 way = _target->Position() - GetNode().Position();
    const float distance = glm::length(way);
    const Vec2 pull = distance > 0 ? way / distance * _pullForce : Vec2(0);
    const bool isSpeedingUp = distance >= HomingDistance && glm::length(Velocity) <= _pullForce;
    // Far off, the pull adds to the velocity and bends the scatter into a curve. Near the target,
    // or once faster than _pullForce, the picture heads straight in at that speed.
    Velocity = isSpeedingUp ? Velocity + pull * seconds : pull;
    // It has arrived when this frame's step covers the rest: at speed 34 a frame of 0.02 seconds
    // moves 0.68, enough from 0.6 away.
    if (distance - glm::length(Velocity) * seconds > 0.01f) return;
    // Cleared first, so that arrival is reported once and the callback may set a new target.
    _target = {};
    _onArrival();
}

void RewardSpawner::Spawn(RewardBurst burst) {
    if (!_pools.contains(burst.TemplatePath) || !burst.Target) {
        Log::Warning("{}: {}", burst.Target ? "This object isn't pooled" : "This object has no target",
                     burst.TemplatePath);
        for (int i = 0; i < burst.Amount; ++i) burst.OnTargetReached();
        return burst.OnAllCollected();
    }
    if (burst.Amount <= 0) return burst.OnAllCollected();

    _pullForce = burst.PullForce;
    const auto state = _running.emplace_back(std::make_shared<AnimationState>(AnimationState{burst, burst.Amount}));
    float delay = 0;
    float gap = 0.15f;
    // Each gap is 0.7 of the one before. Starts at 0, 0.15, 0.255 and so on stay within half a
    // second, however large the burst.
    for (int i = 0; i < burst.Amount; ++i, delay += gap, gap *= 0.7f) {
        // Not a routine of this node: a burst goes on when the screen that began it is hidden.
        Routines::Start(&GetNode(), FlyCR(state, i, delay));
    }
    state->SpawnAt = Clock::GameTime() + delay;
}

bool RewardSpawner::IsAnimatingRewards() const {
    // The limit keeps a burst that does not finish from counting as running for good.
    return std::ranges::any_of(_running,
                               [](const auto& state) { return Clock::GameTime() < state->SpawnAt + LongestFlight; });
}

void RewardSpawner::Describe(Fields& fields) {
    fields("ArrivalEffect", _arrivalEffect);
}

void RewardSpawner::OnCreate() {
    const Ref<Node> shelf = Node::Create("Rewards");
    for (const auto& [path, size] : PoolSize) {
        const Node* original = Resources::Load<Node>(path);
        // This path stays without a pool, so Spawn runs the actions of its bursts directly.
        if (!original) continue;
        const auto create = [original, shelf] {
            Ref<Node> object = original->Clone(shelf);
            object->SetActive(false);
            return object;
        };
        _pools.try_emplace(path, create, path, size, true);
    }
}

Routine RewardSpawner::FlyCR(std::shared_ptr<AnimationState> state, int index, float delay) {
    // Stays valid over the waits, since the routine holds the state by value.
    const RewardBurst& burst = state->Burst;
    if (delay > 0) co_await Seconds(delay);
    const Ref<Node> object = TakeObject(burst);
    co_await NextFrame();

    const Ref<RewardRigidbody> body = object->GetOrAdd<RewardRigidbody>();
    body->Velocity = Vec2{DrawSpeed(), DrawSpeed()};
    burst.OnSpawned(*object, index);
    co_await Seconds(Random::Cosmetic().Range(0.2f, 0.25f));

    body->Velocity *= 0.25f;
    co_await Seconds(Random::Cosmetic().Range(0.35f, 0.42f));

    // A target that went away during the waits counts as reached, or the burst would not end.
    if (!burst.Target) co_return OnRewardTargetReached(state, object);
    const Action onArrival{this, [this, state, object] { OnRewardTargetReached(state, object); }};
    body->SetTarget(burst.Target, _pullForce, onArrival, burst.UseInGameDepth);
}

Ref<Node> RewardSpawner::TakeObject(const RewardBurst& burst) {
    Ref<Node> object = _pools.at(burst.TemplatePath).GetObject();
    object->SetPosition(
        Vec3(Vec2(burst.Start), burst.UseInGameDepth ? GridCircle::GetPositionZ(burst.Start) : burst.Start.z));
    object->SetLocalScale(0.5f);
    object->SetActive(true);
    if (const auto picture = object->Get<SpriteRenderer>()) {
        picture->SortingOrder = GameConstant::SortingLayer_RewardSpawned;
        picture->Lit = !_useDefaultShader;
    }
    if (const auto label = object->GetInChildren<Text>()) {
        label->SortingOrder = GameConstant::SortingLayer_RewardSpawned + 1;
        // A pooled picture may still carry the text of its last use, so the label is cleared when
        // no amount is wanted.
        label->SetText(burst.ShowAmount ? "1" : "");
    }
    return object;
}

void RewardSpawner::OnRewardTargetReached(const std::shared_ptr<AnimationState>& state, const Ref<Node>& object) {
    object->SetActive(false);
    object->Get<RewardRigidbody>()->Velocity = Vec2(0);
    _pools.at(state->Burst.TemplatePath).ReleaseObject(object);
    if (_arrivalEffect) _arrivalEffect->Emit(5);

    const bool isLast = --state->ObjectCount == 0;
    // Erased before the actions run, so that IsAnimatingRewards no longer counts this burst if
    // they ask.
    if (isLast) std::erase(_running, state);
    state->Burst.OnTargetReached();
    if (isLast) state->Burst.OnAllCollected();
}

}  // namespace pelrook
