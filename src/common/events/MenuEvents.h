// The hub of the screens' cues: moments that deserve a sound or an effect. App owns it, so it outlives every scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace pelrook {

class Node;
class Reward;
enum class TransactionReason;

struct MenuEvents {
    // These three coordinate screens.
    Event<const std::string& /*text*/, Vec3 /*position*/, bool /*isWorldSpace*/> TextOverlayRequestedEvent;
    Event<const std::vector<std::shared_ptr<Reward>>&, TransactionReason> RewardMenuClosedEvent;
    Event<> WorldSelectorReadyEvent;

    // Cards and the reward reveal.
    Event<> WeaponEquippedEvent;
    Event<> WeaponUnlockTranslatedEvent;
    Event<Node& /*source*/, bool /*isNew*/> WeaponUnlockRevealedEvent;
    Event<> CardXpSliderFilledEvent;
    Event<Node& /*parent*/, int /*healAmount*/, bool /*playParticles*/> HeroHealedEvent;
    Event<Node& /*parent*/> HeroUpgradedEvent;
    Event<Node& /*parent*/> WeaponUpgradedEvent;

    // The world map.
    Event<> TokenChestReachedEvent;
    Event<Vec3 /*heroPosition*/, Node& /*parent*/> HeroRevivedEvent;
    Event<> HeroVictoryEvent;
    Event<int /*particleTotalCount*/> KingTokenParticleSpawnedEvent;
    Event<int /*particleTotalCount*/> KingTokenParticleReachedEvent;
    Event<int /*particleTotalCount*/> CoinsParticleReachedEvent;
    Event<Vec3> CheckpointAddedEvent;
    Event<> CheckpointRemovedEvent;
    Event<Vec3> IdleRewardsBoostedEvent;

    // A battle's intro and results.
    Event<> BossBannerMovedEvent;
    Event<Node& /*parent*/> BossBannerStampStartedEvent;
    Event<Node& /*parent*/> BossBannerStampEndedEvent;
    Event<> UIBerpEvent;
    Event<> UIFadeEvent;

    // No screen raises these at present.
    Event<> LevelUnlockedStartedEvent;
    Event<> LevelUnlockedEndedEvent;
    Event<> TrompetAppearedEvent;
    Event<> KnightAppearedEvent;
    Event<> TokenTextEnteringEvent;
    Event<> TokenTextExitingEvent;
};

}  // namespace pelrook
