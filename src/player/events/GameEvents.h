// The event hub of one fight. It lives on this floor because quests listen to it, so it knows the fight's types only by
// name, and what a quest must know about one of them travels beside it as plain values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace pelrook {

class Bomb;
class Character;
class Chestnuts;
class GameState;
class GameStats;
class LevelData;
class Reward;
class Rock;
class Trap;
struct GameStateMessage;
struct LootProfile;

PELROOK_ENUM(CharacterStatusType, None, Petrified, Frozen, Stun, Blocking, Bomb, Blind, Electrocuted);

// A character as it stands at the moment of an event.
struct CharacterReport {
    Character* Source = nullptr;
    std::string Id;
    bool IsMonster = false;
    bool IsWaitingToAttack = false;
    AttackType Attack = AttackType::None;

    // The hero's current weapon if the hero was the last to attack this character, else empty.
    std::string HeroWeaponId;
};

struct TrapReport {
    Trap* Source = nullptr;
    bool IsChestnuts = false;
};

struct GameEvents {
    Event<> GameOverEvent;
    Event<Character&> MonsterTouchedEvent;
    Event<Character&> HeroTouchedEvent;
    Event<> HeroRevivedEvent;
    Event<const std::vector<Ref<Character>>&> GameOverContinuePushBackEvent;
    Event<> ZoneAttackTouchedEvent;
    Event<> ZoneLootTouchedEvent;
    // Whether the level was won, and whether the hero died.
    Event<bool, bool> LevelFinishedEvent;

    // True while the quest's King Tokens can still be won.
    Event<bool> MainQuestCompletedEvent;
    Event<bool> SecondaryQuestCompletedEvent;

    Event<> FlowMainQuestCompletedPart1Event;
    Event<> FlowMainQuestCompletedPart2Event;
    Event<> SkipButtonFirstAppearanceEvent;
    Event<> GamePausedEvent;
    Event<> GameResumedEvent;
    Event<const LevelData&> GameStartedEvent;

    // Whether it was won, and the loot gathered, in the order in which each kind was first gathered. Not raised for an
    // abandoned fight.
    Event<bool, const std::vector<LootProfile>&, const LevelData&> GameEndedEvent;
    Event<GameStats*, GameState*> GameAbandonedEvent;
    Event<> GameQuitEvent;

    // Where the loot appeared, and its id.
    Event<Vec3, const std::string&> LootDropEvent;
    Event<const std::string&, const std::shared_ptr<Reward>&> LootPickupEvent;
    Event<> RewardTouchedEvent;

    Event<const GameStateMessage&> GameStateMessageEvent;
    Event<> GameStateEndedEvent;
    Event<> WeaponRotationStartedEvent;
    Event<> WeaponRotationStoppedEvent;

    Event<> MonsterSpawnedEvent;
    Event<> MonsterMovedEvent;

    // With the id of the weapon that dealt the blow, empty when none did.
    Event<const CharacterReport&, const std::string&, const LevelData&> MonsterKilledEvent;
    Event<> MonsterExpulsedEvent;

    Event<Bomb&> BombExplosionEvent;
    Event<> BombDropEvent;
    Event<Chestnuts&> ChestnutsHiddenEvent;
    Event<> ChestnutsDropEvent;

    // The attacker's id, and what stopped it.
    Event<const std::string&, const TrapReport&> MonsterAttackTrapBlockedEvent;
    Event<Rock&> RockHiddenEvent;
    Event<> RockDropEvent;
    Event<> RockJumpStartedEvent;
    Event<Vec3> RockJumpEndedEvent;
    Event<> SlingshotThrowEvent;
    Event<Vec3, Color> BarrelExplosionEvent;
    Event<> BarrelDropEvent;
    Event<Vec3, Color> CrabExplosionEvent;

    // True when the status was gained.
    Event<const CharacterReport&, CharacterStatusType, bool> CharacterStatusChangedEvent;
    Event<int> ComboUpdatedEvent;

    // The chain's hits minus one.
    Event<int> ComboFinishedEvent;
    Event<int> RoundStartedEvent;
    Event<> RoundEndedEvent;
    Event<const std::string&> WeaponUsedEvent;
};

}  // namespace pelrook
