/*
 * Plays an arena turn by turn and checks which monsters wait, attack, walk, explode or cast, and
 * what that does to the hero. A test starts the arena, puts monsters on chosen cells, passes
 * turns, then reads the board, the statistics and a journal of attackers. The order of spawning
 * matters, because the names in the journal and the indexes into the monster list follow it.
 */
#include "battle/RulesTest.h"

namespace pelrook {
namespace {

class MonstersTurnTest : public RulesTest {
protected:
    // Call it after StartArena, since it subscribes to the events of the running game. Blows that
    // no monster struck are left out, so the journal shows the monsters' order alone.
    void WatchAttackers() {
        Game().GetCharacterEvents().AttackThrownEvent.Subscribe(&Game(), [this](const AttackReport& attack) {
            if (attack.Attacker.IsMonster()) Attackers.Note(attack.Attacker.ToString());
        });
    }

    Journal Attackers;
};

TEST_F(MonstersTurnTest, TwoAttackAtATimeByTheirPeriodAndFromTheOutsideIn) {
    StartArena();
    WatchAttackers();
    const auto inner = Spawn("strawberry", 1, 0), outer = Spawn("strawberry", 4, 4), third = Spawn("strawberry", 5, 8);
    // The first turn is too soon for any of them, the second sets two waiting, and the third lets
    // those two strike.
    WasteTurn();
    EXPECT_FALSE(inner->IsWaitingToAttack());
    WasteTurn();
    EXPECT_TRUE(inner->IsWaitingToAttack() && outer->IsWaitingToAttack());
    EXPECT_FALSE(third->IsWaitingToAttack());
    EXPECT_EQ(Attackers.Take(), "");
    WasteTurn();
    // The outer one was spawned second and so ends in 1; it strikes before the inner one, which
    // ends in 0.
    EXPECT_EQ(Attackers.Take(), "strawberry_1 strawberry_0");
    EXPECT_EQ(GetHero().HP(), 19);
}

TEST_F(MonstersTurnTest, AThirdWalkerOnTheInnerRingTurnsBackAndTurnsAgainOnTheOuter) {
    StartArena();
    const auto first = Spawn("mushroom", 1, 8);
    Spawn("mushroom", 1, 12);
    Spawn("mushroom", 1, 16);
    WasteTurn();
    EXPECT_EQ(Game().Monsters().GetWaitingToAttackCount(), 2);
    EXPECT_TRUE(first->IsGoingBackward());
    // Each turn takes it one ring further out; once it stands on ring 5, it faces forward again.
    for (int ring = 1; ring <= 5; ++ring) {
        StrikeAt(0);
        RunToNextChoice();
        EXPECT_EQ(first->CurrentCell()->Layer, ring);
    }
    EXPECT_TRUE(first->IsGoingForward());
}

TEST_F(MonstersTurnTest, AnEyeThatSparesAHeroOfStoneDoesNotCostTheNextItsAttack) {
    StartArena();
    WatchAttackers();
    const auto eye = Spawn("eye", 4, 8), shooter = Spawn("strawberry", 2, 12);
    // Both are made due by hand, so neither has to live through its period first.
    eye->SetWaitingToAttack();
    shooter->SetWaitingToAttack();
    StrikeAt(0);
    GetHero().SetPetrifiedTurn(2);
    ASSERT_TRUE(RunUntilIn<GameStateHeroPetrified>());
    // The number counts spawns of every kind: the eye took 0, so the strawberry is 1.
    EXPECT_EQ(Attackers.Take(), "strawberry_1");
}

TEST_F(MonstersTurnTest, ABombIsCountedOnceAndGoesOffInTheMonstersTurn) {
    StartArena();
    const auto crab = Spawn("crabomb", 0, 6);
    // The crab stays on the board after these hits until the monsters' turn, so the second hit and
    // the explosion could each count the kill again.
    for (int hit = 0; hit < 2; ++hit) crab->TakeDamage({.Attacker = GetHero(), .Damage = 10, .IgnorePushBack = true});
    EXPECT_EQ(Game().Stats().GetMonsterKill("crabomb"), 1);
    WasteTurn();
    EXPECT_EQ(CountOf("crabomb"), 0);
    EXPECT_EQ(GetHero().HP(), 18);
    EXPECT_EQ(Game().Stats().GetMonsterKill("crabomb"), 1);
}

TEST_F(MonstersTurnTest, OneSeashellAtATimeSummonsAWallOnTheInnerRing) {
    StartArena();
    Spawn("seashell", 4, 0);
    Spawn("seashell", 4, 12);
    WasteTurn();
    EXPECT_EQ(Game().Monsters().GetWaitingToCastSpellCount(""), 1);
    WasteTurn();
    const auto monsters = Monsters();
    // The two seashells come first in the list, so indexes 2 to 4 are the wall of three.
    ASSERT_EQ(monsters.size(), 5u);
    EXPECT_EQ(monsters[2]->CurrentCell()->Layer, 0);
    EXPECT_EQ(monsters[2]->CurrentCell()->GetCellAround(2), monsters[4]->CurrentCell());
}

TEST_F(MonstersTurnTest, ABystanderJoinsTheBoardButIsNoMonster) {
    StartArena();
    std::string appeared;
    Game().Monsters().SpawnNPC(0.1f, CellAt(4, 12), *GetPlayer().Configs().NPC.Get("npc01"),
                               CharacterStatBoost::Default, {&Game(), [&](const std::string& id) { appeared = id; }});
    RunFor(0.4f);
    EXPECT_EQ(appeared, "npc01");
    // The bystander is in the count of the living, yet the check for a cleared board passes over
    // it.
    EXPECT_EQ(Game().Monsters().GetAliveMonsterCount(), 1);
    EXPECT_TRUE(Game().Monsters().AreMonstersAllDead());
}

// A monster whose look was never drawn still fights and falls, with a warning.
TEST_F(MonstersTurnTest, AMonsterWithoutASkinIsSpawnedAllTheSame) {
    OwnSheets[ConfigType::Monster] += Sheet({"", "faceless|Normal|5|0|None|0|1|||0|None|0|None|0|0|"});
    StartArena();
    const auto faceless = Spawn("faceless", 1, 6);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("Characters/facelessSkin")));
    StrikeAt(*faceless);
    RunToNextChoice();
    // The reference is asked first, because the monster may already be destroyed and must not be
    // reached through it then.
    EXPECT_TRUE(faceless.IsDead() || faceless->IsDead());
}

}  // namespace
}  // namespace pelrook
