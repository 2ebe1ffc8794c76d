// The fixture for tests of the battle's rules, with monsters and weapons that do not follow the shipped balance.
#pragma once

#include "battle/GameOverContinueManager.h"
#include "battle/GameStats.h"
#include "battle/MiniMapState.h"
#include "battle/turns/GameStateMessage.h"
#include "player/quests/Quest.h"
#include "support/BattleTest.h"

namespace pelrook {

// Replaces the monster, weapon and hero sheets with small round numbers, so that a test can work
// out each result by hand. The sheets are set in the constructor and so stand before a test body
// starts its first level.
class RulesTest : public BattleTest {
protected:
    RulesTest() {
        // Values belong to the header's columns by position. Rows that end early leave out the two
        // protection columns, which only the ghost fills. Most monsters have 500 hit points, to
        // outlast many hits of 10, while the mushroom, acorn and crabomb fall to one.
        OwnSheets[ConfigType::Monster] = FullSheet(
            ConfigType::Monster,
            {
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the header row, split for its length.
                "Id|MonsterType|HP|Damage|AttackType|AttackEachRoundCount|AttackAttemptCountMax|MovePatternForward|"
                "MovePatternBackward|LifeDurationRoundCount|AttackType2|Damage2|SpellType|CastSpellEachRoundCount|"
                "CastSpellParamInt1|CastSpellParamString1|ProtectionType|ProtectionParamInt1",
                "mushroom|Normal|5|2|Melee|0|1|Center|Back|0|None|0|None|0|0|",
                "woodlog|Normal|500|0|None|0|1|||0|None|0|None|0|0|",
                "acorn|Normal|1|0|None|0|1|||0|None|0|None|0|0|",
                "strawberry|Normal|500|3|Ranged|3|1|||0|None|0|None|0|0|",
                "eye|Normal|500|1|Ranged|3|1|||0|None|0|None|0|0|",
                "snowman|Static|500|0|None|0|1|||2|None|0|None|0|0|",
                "crabomb|Normal|5|0|None|0|1|||0|Explosion|7|None|0|0|",
                "seashell|Normal|500|0|None|0|1|||0|None|0|SpawnMonster|2|3|acorn",
                "wolf|Boss|500|0|None|0|1|||0|None|0|None|0|0|",
                "ghost|Normal|500|0|None|0|1|||0|None|0|None|0|0||CombosTeleport|1",
            });
        // Neither weapon pushes, so a monster that changes its ring was not moved there by the
        // weapon's own push.
        OwnSheets[ConfigType::Weapon] =
            FullSheet(ConfigType::Weapon,
                      {"Id|Damage|WorldId|WeaponType|RangeType|PushDirection|Rarity",
                       "weaponSword|10|w00|Melee|Short|None|Common", "weaponBow|10|w00|Ranged|Long|None|Common"});
        OwnSheets[ConfigType::Hero] = FullSheet(
            ConfigType::Hero, {"Id|Enabled|Name|Hp|WorldId|Rarity", "heroTheobald|TRUE|Theobald|25|w00|Common"});
    }

    void Send(const GameStateMessage& message) const { Game().Events().GameStateMessageEvent.Raise(message); }

    // Leaves the secondary quests as they are, and does not itself close the level.
    void CompleteMainQuests() const {
        for (const auto& quest : State().MainQuests()) quest->ForceComplete();
    }

    // In its own turn; plays on to the offer or the close.
    void KillHero() {
        // 1000 is far beyond the hero's 25 hit points, and without a push back the blow changes
        // nothing else on the board. The wasted turn then lets the battle act on the death.
        GetHero().TakeDamage({.Damage = 1000, .Type = AttackType::Underwater, .IgnorePushBack = true});
        WasteTurn();
    }

    int CountOf(const std::string& monsterId) const {
        return static_cast<int>(std::ranges::count(Monsters(), monsterId, &Character::Id));
    }
};

}  // namespace pelrook
