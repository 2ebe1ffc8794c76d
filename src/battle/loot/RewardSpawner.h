// Bursts of coins, rubies or King Tokens that spring out of a point, hover, and are pulled into a counter.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/utils/ObjectPool.h"
#include "engine/scene/Node.h"

namespace pelrook {

class ParticleEmitter;

// Flies its node to a target, on unscaled time.
class RewardRigidbody : public Component {
public:
    Vec2 Velocity{0};
    bool UseGravity = false;

    // With the in-game depth, its z follows its height as that of everything on the board does.
    void SetTarget(const Ref<Node>& target, float pullForce, Action onArrival, bool useInGameDepth);

protected:
    void OnUpdate() override;

private:
    void Steer(float seconds);

    Ref<Node> _target;
    Action _onArrival;
    float _pullForce = 0;
    bool _useInGameDepth = false;
};

struct RewardBurst {
    // One of the spawner's templates.
    std::string TemplatePath;
    int Amount = 0;
    Vec3 Start{0};
    Ref<Node> Target;

    Callback<Node&, int /*index*/> OnSpawned;
    Action OnTargetReached;
    Action OnAllCollected;

    bool UseInGameDepth = false;
    float PullForce = 20;
    bool ShowAmount = false;
};

class RewardSpawner : public Component {
public:
    static constexpr const char* LootKingToken = "Loot/lootKingToken";
    static constexpr const char* LootKingTokenUI = "Loot/lootKingTokenUI";
    static constexpr const char* LootCoin = "Loot/lootCoin";
    static constexpr const char* LootCoinUI = "Loot/lootCoinUI";
    static constexpr const char* LootRuby = "Loot/lootRuby";
    static constexpr const char* LootRubyUI = "Loot/lootRubyUI";
    static constexpr const char* LootCheckpointUI = "Loot/lootCheckpointUI";

    // A burst that lacks its template or its target warns and completes at once, so nothing is lost with it.
    void Spawn(RewardBurst burst);

    // A burst that is five seconds late no longer counts.
    bool IsAnimatingRewards() const;

    // For the screens: the world's lights no longer fall on the objects.
    void UseDefaultShader() { _useDefaultShader = true; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    struct AnimationState {
        RewardBurst Burst;
        int ObjectCount = 0;
        double SpawnAt = 0;
    };

    Routine FlyCR(std::shared_ptr<AnimationState> state, int index, float delay);
    Ref<Node> TakeObject(const RewardBurst& burst);
    void OnRewardTargetReached(const std::shared_ptr<AnimationState>& state, const Ref<Node>& object);

    std::map<std::string, ObjectPool<Ref<Node>>> _pools;
    std::vector<std::shared_ptr<AnimationState>> _running;
    bool _useDefaultShader = false;
    float _pullForce = 20;
    Ref<ParticleEmitter> _arrivalEffect;
};

}  // namespace pelrook
