/*
 * Kills the hero in an arena and follows the continue offer to each of its ends: accepted free,
 * paid with rubies, run out by its countdown, or answered by the app's free-revive event. KillHero
 * or a deadly turn opens the offer, Offer() answers it, and RunToNextChoice must then play on
 * before the result can be read.
 */
#include "app/App.h"
#include "battle/RulesTest.h"
#include "common/events/AppEvents.h"
#include "player/wallet/PlayerLootManager.h"

namespace pelrook {
namespace {

class ContinueOfferTest : public RulesTest {
protected:
    GameOverContinueManager& Offer() const { return Game().GameOverManager(); }
    int Rubies() { return GetPlayer().LootManager().GetLoot("lootRuby").Amount(); }
};

TEST_F(ContinueOfferTest, AFreeReviveAndThreePaidOnesAreAllThereIs) {
    StartArena();
    KillHero();
    Offer().AcceptOffer(false);
    RunToNextChoice();

    // Tops the purse up to exactly 210, the price of three paid revives: 30, 60 and 120 leave 180,
    // 120 and 0.
    GetPlayer().LootManager().Add("lootRuby", 210 - Rubies(), TransactionReason::generic);
    // The hero is alive again and no offer is open, so nothing may be charged.
    EXPECT_FALSE(Offer().TryExpenseOffer());
    for (const int rubiesLeft : {180, 120, 0}) {
        KillHero();
        ASSERT_TRUE(Offer().TryExpenseOffer());
        EXPECT_EQ(Rubies(), rubiesLeft);
        Offer().AcceptOffer(true);
        // A repeated accept must not use up another revive, or the later rounds of this loop would
        // run out of offers.
        Offer().AcceptOffer(true);
        RunToNextChoice();
    }
    Screens().Shown.Take();
    KillHero();
    EXPECT_EQ(Screens().Shown.Take(), "hideHud results");
}

TEST_F(ContinueOfferTest, TheCountdownStandsWhilePausedAndThenDeclines) {
    StartArena();
    KillHero();
    GetPlayer().LootManager().Expense("lootRuby", Rubies(), TransactionReason::generic);
    EXPECT_FALSE(Offer().TryExpenseOffer());
    RunFor(9.8f);
    Offer().PauseTimer();
    RunFor(20);
    ASSERT_TRUE(Offer().IsOfferActive());
    Offer().ResumeTimer();
    // The countdown has now run for 9.8 + 0.3 = 10.1 seconds; the 20 paused ones do not count.
    RunFor(0.3f);
    EXPECT_TRUE(IsIn<GameStateOutro>());

    // A revive that arrives after the offer has lapsed must change nothing.
    App::Instance().Events().FreeReviveTriggeredEvent.Raise();
    RunToNextChoice();
    EXPECT_TRUE(GetHero().IsDead());
    EXPECT_TRUE(Screens().AreResultsShown);
}

TEST_F(ContinueOfferTest, AReviveHealsHalfClearsTheWayAndPlaysAtOnce) {
    StartArena();
    GetHero().SetHP(2);
    const auto killer = Spawn("mushroom", 1, 12), shooter = Spawn("strawberry", 3, 0);
    WasteTurn();
    WasteTurn();
    ASSERT_TRUE(Offer().IsOfferActive());
    ASSERT_TRUE(shooter->IsWaitingToAttack());
    const int round = State().TotalRoundCount, killerRing = killer->CurrentCell()->Layer;
    GetHero().SetBlindTurn(5);

    App::Instance().Events().FreeReviveTriggeredEvent.Raise();
    RunToNextChoice();
    RunFor(1);
    EXPECT_EQ(Offer().ContinueCount(), 1);
    EXPECT_EQ(State().TotalRoundCount, round);
    // Half of the sheet's 25 hit points, rounded down.
    EXPECT_EQ(GetHero().HP(), 12);
    EXPECT_FALSE(GetHero().IsBlind());
    EXPECT_EQ(killer->CurrentCell()->Layer, killerRing + 1);
    EXPECT_FALSE(shooter->IsWaitingToAttack());
}

TEST_F(ContinueOfferTest, TheStrikeAfterAReviveForgetsTheOneBeforeIt) {
    StartArena({.WorldId = "w04"});
    GetHero().SetHP(1);
    const auto monster = Spawn("woodlog", 0, 6);
    StrikeAt(*monster);
    RunToNextChoice();
    Offer().AcceptOffer(false);
    RunToNextChoice();
    StrikeAt(270);
    RunToNextChoice();
    // Both weapons of the sheet deal 10, so 490 of 500 leaves room for a single hit over the two
    // strikes.
    EXPECT_EQ(monster->HP(), 490);
}

}  // namespace
}  // namespace pelrook
