/*
 * Drives whole levels through the game's state machine and checks the order of the states, how
 * long some of them last and what holds them up. StrikeAt and WasteTurn spend the hero's choice,
 * RunToNextChoice plays on until the next one, and the journals then tell what happened between.
 * Taking a journal empties it, so each expectation covers only what came after the one before.
 * Several tests switch a fake screen to hold its banner or tutorial, which stops the machine until
 * it is let go.
 */
#include "battle/RulesTest.h"
#include "characters/weapons/WeaponShapes.h"
#include "engine/core/Clock.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/PlayerWeaponManager.h"

namespace pelrook {
namespace {

using testing::HasSubstr;
using testing::Not;

class TurnOrderTest : public RulesTest {
protected:
    // Notes each state as it is left, without the words that begin its name.
    void WatchStates() {
        // The event is raised while the ending state is still the current one, so the name read
        // here is that of the state being left.
        Game().Events().GameStateEndedEvent.Subscribe(&Game(), [this] {
            const std::string name = Game().FSM().CurrentStateName();
            // Two prefixes are in use: GameStateRotating loses nine letters and GameSpawnMonsters
            // four, giving Rotating and SpawnMonsters.
            States.Note(name.substr(name.starts_with("GameState") ? 9 : 4));
        });
    }

    template <class TurnState>
    float SecondsIn() {
        // Waits for the state to begin and then for it to end, in game time. If the state is
        // already running, only what remains of it is measured. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value. Time moves in steps, so callers compare
        // with a tolerance.
        EXPECT_TRUE(RunUntilIn<TurnState>());
        const double start = Clock::GameTime();
        EXPECT_TRUE(RunUntil([this] { return !IsIn<TurnState>(); }));
        return static_cast<float>(Clock::GameTime() - start);
    }

    Journal States;
};

TEST_F(TurnOrderTest, MonstersActFirstAndOnlyLaterRoundsSpawn) {
    StartLevel("w01", 0);
    WatchStates();
    const std::string spawns = "SpawnMapObjects SpawnNPC SpawnMonsters SpawnsDone ";
    const std::string monstersTurn =
        "StartRound UpdateCharacterStatus PrepareMonsterTurn MonsterCheckBombMode "
        "MonsterAttacking MonsterMoving MonsterCasting MonsterEndingTurn ";
    RunToNextChoice();
    // The first round spawns before the monsters act, and a later one after. Idle closes both
    // lists because a state is noted when it is left, and the hero's choice opens after it.
    EXPECT_EQ(States.Take(), "Intro IntroTutorial " + spawns + monstersTurn + "Idle");
    EXPECT_TRUE(Screens().AreWeaponsShown);

    WasteTurn();
    EXPECT_EQ(States.Take(),
              "Rotating NextRotation WeaponAnimation CollectLoot HandleMapObjects HeroAttacking "
              "PreEndRound EndRound EndRoundTutorial " +
                  monstersTurn + spawns + "Idle");
}

TEST_F(TurnOrderTest, TheLastRoundWaitsForItsBannerAndFailsWithoutAnOffer) {
    StartArena({.LevelIndex = 3, .TurnCount = 2});
    Screens().HoldsLastTurnBanner = true;
    StrikeAt(0);
    // Far longer than the banner would need by itself, to show that the round waits for the screen
    // and not for a timer.
    RunFor(5);
    EXPECT_TRUE(IsIn<GameStateStartRound>());
    EXPECT_EQ(State().RemainingTurns(), 0);

    Screens().HoldsLastTurnBanner = false;
    RunToNextChoice();
    WasteTurn();
    EXPECT_EQ(Screens().Shown.Take(), "intro lastTurn hideHud results");
    EXPECT_FALSE(MiniMapState::Pending()->HasCompletedMainQuest);
    // A failed level leaves the player at the same index, 3.
    EXPECT_EQ(MiniMapState::Pending()->NextLevelIndex, 3);
}

TEST_F(TurnOrderTest, TheMainQuestGivesOneBonusTurnAndTheSecondaryEndsTheLevel) {
    StartArena({.MainQuests = "acorn/1", .SecondaryQuest = "acorn/2"});
    // They stand half a ring apart, so a strike at one does not reach the other.
    const auto first = Spawn("acorn", 0, 6), second = Spawn("acorn", 0, 18);
    WatchStates();
    StrikeAt(*first);
    RunToNextChoice();
    EXPECT_THAT(States.Take(),
                testing::EndsWith("EndRoundTutorial MainQuestCompleted MainQuestAnim StartBonusRound Idle"));
    // The bonus turn does not raise the round count, which goes to 2 only with the turn after it.
    EXPECT_EQ(State().TotalRoundCount, 1);
    EXPECT_TRUE(State().IsLevelWin());

    WasteTurn();
    EXPECT_THAT(States.Take(), Not(HasSubstr("MainQuestAnim")));
    EXPECT_EQ(State().TotalRoundCount, 2);

    // The first kill counts for the secondary quest too, so this one makes the two it asks for.
    StrikeAt(*second);
    RunToNextChoice();
    EXPECT_THAT(Screens().Shown.Take(), testing::EndsWith("skipButton hideHud victory results"));
    EXPECT_TRUE(MiniMapState::Pending()->HasCompletedSecondaryQuest);
}

TEST_F(TurnOrderTest, StoneCostsTheTurnAndWearsOffBeforeIce) {
    StartArena();
    const auto monster = Spawn("woodlog", 4, 12);
    StrikeAt(0);
    // Both are set after the strike, so they take hold in the coming round and not in the turn
    // being played.
    GetHero().SetPetrifiedTurn(2);
    monster->SetFrozenTurn(2);
    // The three measurements must follow the order of the states, since each one runs the game
    // past the state it measures.
    EXPECT_NEAR(SecondsIn<GameStateHeroPetrified>(), 2, 0.04f);
    EXPECT_FALSE(Screens().AreWeaponsShown);
    EXPECT_NEAR(SecondsIn<GameStateUnpetrify>(), 1.5f, 0.04f);
    EXPECT_FALSE(GetHero().IsPetrified());
    EXPECT_NEAR(SecondsIn<GameStateUnfreeze>(), 0.5f, 0.04f);
    EXPECT_FALSE(monster->IsFrozen());
    RunToNextChoice();
    // The strike took round 1 and the stone round 2, so the next choice belongs to round 3.
    EXPECT_EQ(State().TotalRoundCount, 3);
}

TEST_F(TurnOrderTest, TheQuestsTutorialHoldsUpTheEndOfRoundThreeOnce) {
    StartArena({.WorldId = "w00"});
    Screens().HoldsTutorials = true;
    WasteTurn();
    WasteTurn();
    EXPECT_EQ(Screens().Shown.Take(), "intro");
    StrikeAt(0);
    // Nothing but the message sent below ends the state, however long the game runs.
    RunFor(10);
    EXPECT_TRUE(IsIn<GameEndRoundTutorial>());
    Send(TutorialEnded{});
    EXPECT_EQ(State().TotalRoundCount, 4);

    // The same level is started twice, and the trap's tutorial appears only the first time.
    for (const char* shown : {"intro tutorial:InGameTrap", "intro"}) {
        StartLevel("w00", 1);
        RunToNextChoice();
        EXPECT_EQ(Screens().Shown.Take(), shown);
    }
}

TEST_F(TurnOrderTest, WaterTakesAHitPointEveryRound) {
    StartArena({.WorldId = "w04"});
    StrikeAt(0);
    EXPECT_NEAR(SecondsIn<GameStatePreEndRound>(), 0.7f, 0.04f);
    EXPECT_EQ(GetHero().HP(), 24);
}

TEST_F(TurnOrderTest, OnlyATapOnTheBareBoardStopsTheArea) {
    StartArena();
    Resources::AddTemplate("Tests/Controls", R"(<Node>
        <Button name="Pause" pos="0 500" size="200 200"/>
        <Button name="Power" tag="SpecialPowerButton" pos="0 -500" size="200 200"/></Node>)");
    const Ref<Node> controls = Instantiate("Tests/Controls", Scenes::FindByTag(BattleTags::GamePanel));
    Step();
    // None of these three taps may stop the area: the first two land on buttons, and the third
    // falls on the bare board while the game is paused.
    Tap({0, 500});
    Tap({0, -500});
    Game().Events().GamePausedEvent.Raise();
    Tap();
    Game().Events().GameResumedEvent.Raise();
    EXPECT_TRUE(IsIn<GameStateRotating>());

    // A button that cannot be pressed no longer keeps the tap, so the same point now counts as the
    // board.
    controls->FindChild("Power")->Get<Button>()->SetInteractable(false);
    Tap({0, -500});
    EXPECT_TRUE(IsIn<GameStateWeaponAnimation>());
}

TEST_F(TurnOrderTest, AnotherWeaponCostsNoRotationAndCannotBeTakenAfterTheTap) {
    StartArena({}, {"weaponSword", "weaponBow"});
    const auto farAway = Spawn("woodlog", 4, 3);
    ASSERT_TRUE(Game().CanChangeWeapon());
    GetHero().OnWeaponChanged(*GetPlayer().WeaponManager().GetWeapon("weaponBow"), 2);
    StrikeAt(*farAway);
    // One strike was enough to leave the rotation, so changing the weapon did not use it up.
    EXPECT_TRUE(IsIn<GameStateWeaponAnimation>());
    EXPECT_FALSE(Game().CanChangeWeapon());
    RunToNextChoice();
    // A woodlog starts with 500 points, so the bow reached ring 4 and took 10.
    EXPECT_EQ(farAway->HP(), 490);
}

TEST_F(TurnOrderTest, TheBoostAndTheSpecialPowerEachGiveASecondRotation) {
    StartArena();
    const auto left = Spawn("woodlog", 0, 18), right = Spawn("woodlog", 0, 6);
    BoostManager& boosts = GetPlayer().GetBoostManager();
    boosts.AddBoost(0, LootConfigs::LOOT_BOOST_DOUBLE_SHAPE);
    boosts.Equip(0);
    for (int turn = 1; turn <= 2; ++turn) {
        // The first turn gets its second rotation from the equipped boost, which is used up; the
        // second turn gets it from the state directly.
        if (turn == 2) State().ActivateDoubleShapeBoost();
        StrikeAt(*left);
        ASSERT_TRUE(IsIn<GameStateRotating>());
        StrikeAt(*right);
        RunToNextChoice();
        // Each turn takes 30 points from the two together: 970 are left after the first and 940
        // after the second.
        EXPECT_EQ(left->HP() + right->HP(), 1000 - 30 * turn);
        EXPECT_EQ(boosts.GetBoosts()[0], "");
    }
}

TEST_F(TurnOrderTest, AChainOfThreeChargesThreePointsAndASingleHitNone) {
    StartArena();
    Journal combos;
    Game().Events().ComboUpdatedEvent.Subscribe(&Game(), [&](int count) { combos.Note(std::to_string(count)); });
    Game().Events().ComboFinishedEvent.Subscribe(&Game(), [&](int count) { combos.Note(fmt::format("end{}", count)); });
    const auto alone = Spawn("woodlog", 0, 12);
    StrikeAt(*alone);
    RunToNextChoice();
    // A single hit counts 1 and falls back to 0 without a finished combo, so it charges nothing.
    EXPECT_EQ(combos.Take(), "1 0");
    EXPECT_EQ(State().SpecialPowerProgressText(), "0/10");

    for (const int column : {23, 0, 1}) Spawn("woodlog", 0, column);
    // A column is 15 degrees wide, so 7.5 is the middle of column 0 and the strike takes in 23 and
    // 1 beside it.
    StrikeAt(7.5f);
    RunToNextChoice();
    // A finished combo is one less than its hits: three hits end as 2, which is also the best
    // combo, while the power is charged with all 3.
    EXPECT_THAT(combos.Take(), testing::StartsWith("1 2 3 end2 0"));
    EXPECT_EQ(State().SpecialPowerProgressText(), "3/10");
    EXPECT_EQ(Game().Stats().BestCombo, 2);
}

}  // namespace
}  // namespace pelrook
