/*
 * Ends levels by a win, a death, an abandonment or a killed process, and checks what each leaves
 * in the wallet, the preferences, the saved profile and the MiniMapState that waits for the map.
 * Gathered loot stays with the level's state until OnEndGame pays it out, so the tests read the
 * wallet before and after. RestartEngine separates what was saved from what was only in memory.
 * Tests that play several levels share one player, so they restore the hero's health before each
 * start.
 */
#include "app/App.h"
#include "battle/RulesTest.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "player/account/PlayerStatsManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

class LevelCloseTest : public RulesTest {
protected:
    int Coins() { return GetPlayer().LootManager().GetLoot("lootCoin").Amount(); }
    // Goes through the level's state and not the wallet, so Coins() stays the same until the
    // close.
    void Gather(const char* lootId, int amount) const {
        State().Redeem(std::make_shared<RewardLoot>(LootProfile{lootId, amount}));
    }

    // As the skip button does.
    void Win() const {
        // The order matters: the level can count as completed only once its main quests are, and
        // OnEndGame must find the win already settled.
        CompleteMainQuests();
        State().MaybeSetLevelCompleted();
        Game().OnEndGame();
    }

    // KillHero stops at the continue offer, which has to be declined before the battle can run on
    // to its results.
    void Die() {
        KillHero();
        Game().GameOverManager().DeclineOffer();
        RunToNextChoice();
    }
};

TEST_F(LevelCloseTest, LootIsPaidOnceAtTheCloseAndSaved) {
    StartArena();
    const int before = Coins();
    Gather("lootCoin", 5);
    Gather("lootRuby", 1);
    Gather("lootCoin", 3);
    // These 100 coins, given with the shop reason, must not join the gathered loot: its first
    // entry stays at 5 + 3 = 8, and the wallet ends at before + 8.
    State().RedeemLoot("lootCoin", 100, TransactionReason::shop);
    EXPECT_EQ(State().GetLootGathered().front().Amount, 8);
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(Preferences::GetInt(GameController::GameStartedKey), 1);

    Win();
    // A second close must neither pay again nor show the results again.
    Game().OnEndGame();
    EXPECT_EQ(Screens().Shown.Take(), "intro results");
    EXPECT_FALSE(Scenes::FindByTag(BattleTags::GamePanel));
    LeaveScene();
    EXPECT_TRUE(MiniMapState::Pending());

    RestartEngine();
    // From here on the values come from storage, so they prove that the close saved the payment,
    // the win and the cleared mark.
    EXPECT_EQ(Preferences::GetInt(GameController::GameStartedKey), 0);
    EXPECT_EQ(Coins(), before + 8);
    EXPECT_EQ(GetPlayer().StatsManager().GetGameWinCount(), 1);
    EXPECT_FALSE(MiniMapState::Pending());
}

TEST_F(LevelCloseTest, AbandoningLosesTheLootAndKeepsTheHealing) {
    StartArena();
    const int before = Coins();
    GetHero().SetHP(10);
    State().Redeem(std::make_shared<RewardList>(Rewards{std::make_shared<RewardLife>(4, 1)}));
    Gather("lootCoin", 5);
    // The abandonment is announced before the close, so that OnEndGame finds a level whose loot is
    // forfeit.
    Game().Events().GameAbandonedEvent.Raise(&Game().Stats(), &State());
    Game().OnEndGame();
    EXPECT_EQ(Coins(), before);
    // 10 + 4: healing reaches the hero although the gathered coins are dropped.
    EXPECT_EQ(GetHero().HP(), 14);
    EXPECT_EQ(Preferences::GetInt(GameController::GameStartedKey), 0);
    EXPECT_EQ(PlayerProfile::Parse(GetPlayer().ToJson())->Stats.GameAbandonnedCount, 1);
}

// A browser asks the player whether to keep the game's storage, so the game asks for it only once there is a win.
TEST_F(LevelCloseTest, OnlyAWinAsksToKeepTheDataForGood) {
    StartArena();
    Game().Events().GameAbandonedEvent.Raise(&Game().Stats(), &State());
    Game().OnEndGame();
    GetHero().SetHP(25);
    StartLevel("w01", 1);
    RunToNextChoice();
    Die();
    // One level has been abandoned and one lost by now, and neither may have asked.
    EXPECT_FALSE(Device::Requests().IsDataKeptForGood);
    GetHero().SetHP(25);
    StartLevel("w01", 1);
    RunToNextChoice();
    Win();
    EXPECT_TRUE(Device::Requests().IsDataKeptForGood);
}

TEST_F(LevelCloseTest, AKilledProcessLeavesTheLevelMarkedAsInProgress) {
    StartArena();
    // No close runs before the restart, so the mark that the start of the level set to 1 is still
    // there.
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt(GameController::GameStartedKey), 1);
}

TEST_F(LevelCloseTest, TheMapLearnsWhereTheHeroGoes) {
    struct Case {
        int LevelIndex;
        bool IsWorldCompleted, Wins;
        int NextLevelIndex;
        bool IsHeroDead, IsWorldNewlyCompleted;
    };
    StartArena();
    // A win leads one stage on and a loss one stage back, from 3 to 4 or 2, within stages 0 to 9.
    // In a completed world a loss keeps the hero on stage 3. Winning stage 9 completes the world
    // newly only if it was not completed before.
    for (const Case& each : {Case{3, false, true, 4, false, false}, Case{3, false, false, 2, true, false},
                             Case{3, true, false, 3, true, false}, Case{0, false, false, 0, true, false},
                             Case{0, false, true, 1, true, false}, Case{9, false, true, 9, false, true},
                             Case{9, true, true, 9, false, false}}) {
        SCOPED_TRACE(fmt::format("stage {}, completed {}, wins {}", each.LevelIndex, each.IsWorldCompleted, each.Wins));
        // Set anew for each case, because the cases share one profile and a win on the last stage
        // changes it.
        GetPlayer().WorldManager().GetWorldProfile("w01")->Completed = each.IsWorldCompleted;
        GetHero().SetHP(25);
        StartLevel("w01", each.LevelIndex);
        RunToNextChoice();
        each.Wins ? Win() : Die();
        const auto result = MiniMapState::Pending();
        EXPECT_EQ(result->HasCompletedMainQuest, each.Wins);
        EXPECT_EQ(result->NextLevelIndex, each.NextLevelIndex);
        EXPECT_EQ(result->IsHeroDead, each.IsHeroDead);
        EXPECT_EQ(result->IsWorldNewlyCompleted, each.IsWorldNewlyCompleted);
    }
}

// The map's record of the level lives in memory only, so the stage on which its replay leaves the hero is saved with
// the result: a game ended before the walk starts there all the same.
TEST_F(LevelCloseTest, TheCloseSavesTheStageThatTheMapLeavesTheHeroOn) {
    struct Case {
        int Frontier, LevelIndex;
        bool Wins, DoesNextStagePay;
        int SavedStage;
    };
    StartArena();
    // After a win the hero moves on if the next stage is new or still pays: 3 to 4 at the
    // frontier, 2 to 3 behind it. With nothing left to earn there he stays on 2, stage 9 has no
    // next one, and a loss on 2 saves 1.
    for (const Case& each : {Case{3, 3, true, true, 4}, Case{5, 2, true, true, 3}, Case{5, 2, true, false, 2},
                             Case{9, 9, true, true, 9}, Case{5, 2, false, false, 1}}) {
        SCOPED_TRACE(fmt::format("stage {} of frontier {}, wins {}", each.LevelIndex, each.Frontier, each.Wins));
        WorldProfile& profile = *GetPlayer().WorldManager().GetWorldProfile("w01");
        profile.Completed = false;
        profile.LastUnlockedLevelIndex = each.Frontier;
        profile.LastSelectedLevelIndex = each.LevelIndex;
        profile.MainQuestCompletedStatus.assign(each.Frontier, true);
        profile.SecondaryQuestCompletedStatus.assign(each.Frontier, true);
        // The quest lists hold one entry for each stage below the frontier, so only a next stage
        // below it can be reopened. With frontier 3 and stage 3, index 4 would lie outside the
        // list.
        if (each.DoesNextStagePay && each.LevelIndex + 1 < each.Frontier) {
            profile.MainQuestCompletedStatus[each.LevelIndex + 1] = false;
        }
        GetHero().SetHP(25);
        StartLevel("w01", each.LevelIndex);
        RunToNextChoice();
        each.Wins ? Win() : Die();
        // Parsed from the stored text and not taken from the live player, so it shows what the
        // close really wrote.
        const auto saved = PlayerProfile::Parse(Preferences::GetString(App::ProfileVersion));
        ASSERT_TRUE(saved);
        EXPECT_EQ(FindRecord(saved->Worlds.Worlds, "w01")->LastSelectedLevelIndex, each.SavedStage);
    }
}

TEST_F(LevelCloseTest, TheMapGetsTheKingTokensAsTheyStoodBeforeTheLevelPaid) {
    StartArena();
    const PlayerWorldManager& worlds = GetPlayer().WorldManager();
    // Both are read before the win, since the close changes the amount that the live manager
    // returns.
    const int before = worlds.GetKingTokenAmount(), mainReward = worlds.GetMainQuestKingTokenRewardAmount("w01", 0);
    Gather("lootKingToken", 2);
    Win();
    const auto result = MiniMapState::Pending();
    EXPECT_TRUE(result->CanReceiveToken);
    // The map gets the old amount and the two gains separately, the quest's reward and the 2
    // gathered tokens.
    EXPECT_EQ(result->KingTokenAmount, before);
    EXPECT_EQ(result->BonusKingTokenReceived, mainReward);
    EXPECT_EQ(result->LootKingTokenReceived, 2);
    EXPECT_EQ(result->KingTokenChestIndex, 0);

    // They have paid for the first chest.
    EXPECT_EQ(worlds.GetKingTokenAmount(), before + mainReward + 2 - worlds.GetKingTokenNeeded(0));
}

}  // namespace
}  // namespace pelrook
