#include "battle/RulesTest.h"
#include "battle/traps/TrapManager.h"
#include "characters/traps/Traps.h"
#include "engine/resources/Resources.h"
#include "player/events/GameEvents.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {
namespace {

class TrapsTest : public RulesTest {
protected:
    TrapsTest() {
        OwnSheets[ConfigType::Weapon] = FullSheet(
            ConfigType::Weapon,
            {"Id|Damage|WorldId|WeaponType|RangeType|PushDirection|Rarity|CanCounterGhost",
             "weaponSword|10|w00|Melee|Short|None|Common|FALSE", "weaponHammer|5|w00|Melee|Medium|None|Common|FALSE",
             "weaponBow|3|w00|Ranged|Long|None|Common|FALSE", "weaponBombs|10|w00|Bomb|Medium|None|Common|FALSE",
             "weaponChestNuts|10|w00|Chestnuts|Short|None|Common|FALSE",
             "weaponDoubleAxe|10|w00|Melee|Medium|None|Common|TRUE"});
    }

    void StartWithWeapons() { StartArena({}, {"weaponSword", "weaponHammer", "weaponBow"}); }

    void Hold(const std::string& weaponId) {
        for (int slot = 0; slot < 3; ++slot) {
            WeaponData* weapon = GetHero().GetWeapons()[slot];
            if (weapon && weapon->Id() == weaponId) GetHero().OnWeaponChanged(*weapon, slot);
        }
    }

    // Thrown by the hero with the weapon that it holds, onto that cell.
    template <class Kind>
    Ref<Kind> Throw(const char* kind, const std::string& weaponId, Cell& cell, int roundDuration) {
        Hold(weaponId);
        Ref<Kind> trap = Instantiate<Kind>(fmt::format("MapObjects/{}Object", kind), Game().GetNode());
        trap->GetNode().SetPosition(cell.ToMapPos());
        trap->Setup(std::string(kind) + "s_0", GetHero(), Game().Events());
        trap->OnDrop({&cell}, roundDuration);
        Game().AddTrap(*trap);
        return trap;
    }
};

// From ring 2 it bounces to ring 5 of its column, and what stands there takes half the damage, halves going to even.
TEST_F(TrapsTest, ARockBouncesToTheOuterRingForHalfItsDamage) {
    StartWithWeapons();
    const Ref<Monster> target = Spawn("woodlog", GridCircle::LastLayer, 6);
    for (const auto& [weaponId, expected] : {std::pair{"weaponBow", 2}, {"weaponHammer", 2}, {"weaponSword", 5}}) {
        SCOPED_TRACE(weaponId);
        const Ref<Rock> rock = Throw<Rock>("Rock", weaponId, CellAt(2, 6), 0);
        rock->DisableDamage();
        const int before = target->HP();
        Game().Traps().HandleTrapTurn();
        EXPECT_FALSE(Game().Traps().IsHandlingTrapDone());
        RunFor(1);
        EXPECT_TRUE(Game().Traps().IsHandlingTrapDone()) << "the turn waits until the rock has landed";
        EXPECT_EQ(before - target->HP(), expected);
        EXPECT_FALSE(rock);
    }
}

// The count of a victim's hits starts afresh with every turn state.
TEST_F(TrapsTest, ChestnutsHurtAVictimOnceInEachTurnState) {
    StartWithWeapons();
    const Ref<Monster> victim = Spawn("woodlog", 3, 6);
    const Ref<Chestnuts> chestnuts = Throw<Chestnuts>("Chestnuts", "weaponSword", CellAt(3, 6), 2);
    const int full = victim->HP();
    const auto collide = [&] {
        EXPECT_TRUE(chestnuts->CheckCollision());
        RunFor(1);
        return full - victim->HP();
    };
    EXPECT_EQ(collide(), 10);
    EXPECT_EQ(collide(), 10) << "the second time in a state is cancelled";
    EXPECT_EQ(collide(), 10);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("more than once")));
    Game().Events().GameStateEndedEvent.Raise();
    EXPECT_EQ(collide(), 20);
}

// Chestnuts outlast two trap turns and hide at the third; a bomb waits for ever.
TEST_F(TrapsTest, ChestnutsEndAtTheThirdTrapTurnAndBombsNever) {
    StartWithWeapons();
    const Ref<Chestnuts> chestnuts = Throw<Chestnuts>("Chestnuts", "weaponSword", CellAt(2, 3), 2);
    const Ref<Bomb> bomb = Throw<Bomb>("Bomb", "weaponSword", CellAt(2, 9), Trap::Forever);
    for (int turn = 1; turn <= 2; ++turn) Game().Traps().HandleTrapTurn();
    EXPECT_EQ(Game().Traps().Get<Chestnuts>().size(), 1u);
    Game().Traps().HandleTrapTurn();
    EXPECT_TRUE(Game().Traps().Get<Chestnuts>().empty());
    for (int turn = 1; turn <= 10; ++turn) Game().Traps().HandleTrapTurn();
    RunFor(1);
    EXPECT_FALSE(chestnuts);
    EXPECT_FALSE(CellAt(2, 3).ContainsTraps());
    EXPECT_TRUE(bomb && !bomb->HasExploded());
}

// A shot from afar leaves it be; a blow from a neighbouring cell sets it off and catches the attacker. It goes off
// once.
TEST_F(TrapsTest, ABombCatchesAMeleeAttackerNotAnArcherAndExplodesOnce) {
    StartWithWeapons();
    const Ref<Monster> archer = Spawn("strawberry", 4, 6);
    const Ref<Monster> brawler = Spawn("mushroom", 3, 7);
    const Ref<Bomb> bomb = Throw<Bomb>("Bomb", "weaponSword", CellAt(3, 6), Trap::Forever);
    int explosions = 0;
    Game().Events().BombExplosionEvent.Subscribe(&Game(), [&](Bomb&) { ++explosions; });

    bomb->OnAttackedByCharacter(*archer, false);
    EXPECT_EQ(explosions, 0);
    bomb->OnAttackedByCharacter(*brawler, false);
    bomb->ApplyEffect();
    EXPECT_EQ(explosions, 1);
    RunFor(1);
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(brawler.IsDead() || brawler->IsDead());
    EXPECT_EQ(archer->HP(), archer->HPMax());
}

// After a second rotation the bombs fall under the second area, and only what it covers is caught, not what the first
// one covered.
TEST_F(TrapsTest, BombsOfASecondRotationCatchOnlyWhatTheSecondAreaCovers) {
    StartArena({}, {"weaponBombs"});
    const auto left = Spawn("woodlog", 2, 18), right = Spawn("woodlog", 2, 6);
    BoostManager& boosts = GetPlayer().GetBoostManager();
    boosts.AddBoost(0, LootConfigs::LOOT_BOOST_DOUBLE_SHAPE);
    boosts.Equip(0);
    StrikeAt(*left);
    ASSERT_TRUE(IsIn<GameStateRotating>());
    StrikeAt(*right);
    RunToNextChoice();
    EXPECT_EQ(left->HP(), left->HPMax());
    EXPECT_LT(right->HP(), right->HPMax());
}

// The chestnuts strike for the hero, but they are no blow of the hero's: a ghost that flees them is not followed, even
// while the hero holds a weapon that follows ghosts, and the hero's next throw strikes nobody by itself.
TEST_F(TrapsTest, AGhostThatFleesATrapIsNotTheHerosNextTarget) {
    StartArena({}, {"weaponChestNuts", "weaponDoubleAxe"});
    const Ref<Monster> ghost = Spawn("ghost", 2, 6);
    const Ref<Chestnuts> chestnuts = Throw<Chestnuts>("Chestnuts", "weaponChestNuts", CellAt(2, 6), 2);
    Hold("weaponDoubleAxe");
    EXPECT_TRUE(chestnuts->CheckCollision());
    RunFor(1);
    EXPECT_EQ(ghost->CurrentCell(), &CellAt(2, 18));
    EXPECT_EQ(ghost->HP(), ghost->HPMax());
    EXPECT_FALSE(GetHero().HasPendingAliveTargets());

    Hold("weaponChestNuts");
    StrikeAt(90);
    bool hasAttacked = false;
    ASSERT_TRUE(RunUntil([&] {
        hasAttacked |= GetHero().IsAttacking;
        return IsIn<GameStateRotating>();
    }));
    EXPECT_FALSE(hasAttacked);
}

}  // namespace
}  // namespace pelrook
