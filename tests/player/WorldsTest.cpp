/*
 * Plays stages, opens chests and moves heroes through the player's world manager, then checks what
 * was paid, unlocked, lost and saved. Play() completes a stage's quests and reports its end, and
 * OpenTrackChest() claims a chest that the tokens from such plays have paid for. The calls of a
 * test work on one player built from the sheets in OwnSheets, so a sheet has to be set before the
 * player's first use or before a Restart().
 */
#include "common/utils/StringUtils.h"
#include "engine/core/Strings.h"
#include "player/heroes/BoostManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/worlds/PlayerLevelCheckpointManager.h"
#include "support/Journal.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

enum class Outcome { Won, Died, OutOfTurns };

// The stages' reward window lasts 12 hours, whatever the shipped balance says.
class WorldsTest : public PlayerTest {
protected:
    // Set in the constructor, ahead of a test's first use of the player. A test that assigns an
    // App sheet of its own replaces this one, the 12 hours included.
    WorldsTest() { OwnSheets[ConfigType::App] = AppSheetWith({"LimitLevelQuestsRewardsCooldownDurationHours|12"}); }

    // Plays a stage of the first world as a fight does, and gives the King Tokens that it paid.
    int Play(int stage, Outcome outcome = Outcome::Won, int looted = 0) {
        const auto level = Level("w00", stage);
        Worlds().OnGameReadyToStart(*level);
        if (outcome == Outcome::Won) {
            for (const auto& quest : level->MainQuests()) quest->ForceComplete();
            if (level->SecondaryQuest()) level->SecondaryQuest()->ForceComplete();
        }
        int paid = 0;
        const Tracked listener;
        // The callback adds to a local by reference, so it is bound to a listener that is local to
        // this call too. It starts just before the level ends and sums the changes of whatever
        // loot is paid, without looking at the kind.
        Wallet().Events.LootUpdatedEvent.Subscribe(
            &listener, [&](const LootProfile&, int delta, TransactionReason) { paid += delta; });
        // The amounts are handed over after a defeat as well: Play(5, Outcome::OutOfTurns, 2)
        // passes them and still pays just the 2 that were looted.
        Worlds().OnLevelEnded(outcome == Outcome::Won, *level, outcome == Outcome::Died,
                              Worlds().GetSecondaryQuestKingTokenRewardAmount("w00", stage),
                              Worlds().GetMainQuestKingTokenRewardAmount("w00", stage), looted);
        return paid;
    }

    // Opens a chest of the track as the world map does, and gives the weapon cards that came out of it.
    std::string OpenTrackChest(int chestIndex) {
        const std::string& chestId = GetPlayer().Configs().App.GetChestCycleIds().at(chestIndex);
        // The reward's name is built from the chest's id with its first letter raised, so an id
        // "abc" would ask for "rewardWinAbc".
        const auto reward = GetPlayer().GetRewardFactory().Create("rewardWin" + StringUtils::ToUpperFirst(chestId),
                                                                  {.LastUnlockedWorldId = "w00", .NewCardOneXP = true});
        Worlds().ClaimKingTokenChest(chestIndex);
        GetPlayer().RewardManager().Redeem(reward, TransactionReason::generic);
        std::string cards;
        // Rewards other than weapon cards are left out of the text, so a test has to check coins
        // by the balance. Two kinds of card would run together without a separator.
        for (const auto& merged : RewardFactory::Merge({reward})) {
            if (const auto* card = merged->As<RewardWeapon>())
                cards += fmt::format("{} x{}", card->WeaponId, card->CardCount);
        }
        return cards;
    }

    // Stages count from 0: WinUpTo(5) wins the stages 0 to 4 and leaves the frontier at 5.
    void WinUpTo(int stageCount) {
        for (int stage = 0; stage < stageCount; ++stage) Play(stage);
    }
    int Frontier() { return Worlds().LastUnlockedLevelIndex("w00"); }
};

TEST_F(WorldsTest, AStagePaysOnceInEachRewardWindow) {
    Journal journal;
    Worlds().Events.LevelUnlockedEvent.Subscribe(&Worlds(), [&](const std::string& id) { journal.Note(id); });
    EXPECT_EQ(Play(0), 10);
    // Of the 10 tokens 5 pay for the first chest, which leaves 5, moves the index on to 1 and
    // marks the first chest with a 1.
    EXPECT_THAT(GetPlayer().ToJson(), HasSubstr(R"("kta":5,"cri":1,"lmd":11,"ktcs":[1,0,)"));
    EXPECT_EQ(Play(0), 0);
    // The journal holds one id after two wins, because the replay had nothing left to unlock.
    EXPECT_EQ(journal.Take(), "w00L01");
    // 11 hours are less than the window's 12, so the payment that follows shows that a window does
    // not run from the moment of the win.
    Restart(TimeSpan::FromHours(11));
    Step();
    EXPECT_EQ(Play(0), 10);
    EXPECT_EQ(Frontier(), 1);
    // The count includes the replay that paid nothing and the plays before the restart, so it has
    // to come through the save.
    EXPECT_EQ(Level("w00", 0)->PlayCount(), 3);
}

TEST_F(WorldsTest, TheFirstWinsPayForTheChestsThatBringTheHammerAndTheBow) {
    // The main quest pays the first 5 and the King's quest the other 5.
    EXPECT_EQ(Play(0), 5 + 5);
    EXPECT_THAT(GetPlayer().ToJson(), HasSubstr(R"("kta":5,"cri":1,)"));
    EXPECT_EQ(Worlds().GetKingTokenRewardStatus(0), WinRewardStatus::Claimable);
    EXPECT_EQ(OpenTrackChest(0), "weaponHammer x1");
    EXPECT_THAT(Balance("lootCoin"), AnyOf(50, 75, 100));
    EXPECT_EQ(Heroes().EquippedWeaponIds().at(1), "weaponHammer");
    EXPECT_EQ(Worlds().GetKingTokenRewardStatus(0), WinRewardStatus::None);

    // The 5 tokens left over from the first stage and these 15 make 20, enough for the second
    // chest.
    EXPECT_EQ(Play(1), 5 + 10);
    EXPECT_EQ(OpenTrackChest(1), "weaponBow x1");
    EXPECT_THAT(Heroes().EquippedWeaponIds(), ElementsAre("weaponSword", "weaponHammer", "weaponBow"));

    // Replays pay nothing until the reward window turns at midnight, which also gives the free heals back.
    for (int i = 0; i < 3; ++i) Heroes().OnFreeHeal();
    EXPECT_EQ(Play(0), 0);
    // The two waits stop one second before the turn of the window and one second after it: 10 h -
    // 1 s, then 10 h + 1 s.
    Pass(TimeSpan::FromHours(10) - TimeSpan::FromSeconds(1));
    EXPECT_EQ(Play(0), 0);
    Pass(TimeSpan::FromSeconds(2));
    EXPECT_EQ(Play(0), 10);
    EXPECT_FALSE(Heroes().IsFreeHealLimitReached());
}

TEST_F(WorldsTest, DyingAnywhereFallsBackAStageButRunningOutOfTurnsDoesNot) {
    WinUpTo(5);
    Heroes().IncreaseMaxHP("heroTheobald", 50);
    GetPlayer().GetBoostManager().AddBoost(0, "boost");
    EXPECT_EQ(Play(5, Outcome::OutOfTurns, 2), 2);
    EXPECT_EQ(Frontier(), 5);

    // The death happens on a replay of stage 2, yet it is the frontier that falls, from 5 to 4.
    // The bonus health and the boost given above are lost with it.
    Play(2, Outcome::Died);
    EXPECT_EQ(Frontier(), 4);
    EXPECT_EQ(GetPlayer().LevelManager().GetCurrentLevel()->Id, "w00L04");
    // Five entries stand for the stages 0 to 4, up to and including the new frontier.
    EXPECT_EQ(Worlds().GetWorldProfile("w00")->MainQuestCompletedStatus.size(), 5);
    EXPECT_EQ(Heroes().GetHeroData("heroTheobald")->Profile.HPMaxBonus, 0);
    EXPECT_THAT(GetPlayer().GetBoostManager().GetBoosts(), ElementsAre("", "", ""));
}

TEST_F(WorldsTest, AFightLeftUnfinishedCostsAStageAtTheNextStart) {
    WinUpTo(3);
    HeroData& hero = *Heroes().GetHeroData("heroTheobald");
    // With a healthy hero and false nothing is lost. Passing true costs a stage, and so does a
    // hero at 0 HP even with false, so the two calls below bring the frontier from 3 to 1.
    Worlds().MaybeResetProgress(&hero, false);
    EXPECT_EQ(Frontier(), 3);
    Worlds().MaybeResetProgress(&hero, true);
    hero.Profile.HP = 0;
    Worlds().MaybeResetProgress(&hero, false);
    EXPECT_EQ(Frontier(), 1);
    // The reset concerns the selected world: with w01 selected, the frontier of w00 stays where it
    // is.
    Worlds().SetLastSelectedWorldId("w01");
    Worlds().MaybeResetProgress(&hero, true);
    EXPECT_EQ(Frontier(), 1);
    Heroes().CheckHeroesHP();
    EXPECT_EQ(hero.Profile.HP, 5);
}

TEST_F(WorldsTest, BeatingTheBossOpensTheNextWorldAndTheHeroMovesOn) {
    // This wins the stages 0 to 8. The boss waits on stage 9, the last one of the world.
    WinUpTo(9);
    EXPECT_FALSE(Worlds().CanNextWorldBeUnlockedNow());
    EXPECT_EQ(Play(9), 50 + 50);
    Play(9, Outcome::Died);
    EXPECT_EQ(Frontier(), 9);
    // An ASSERT, because the next step dereferences the locked world's data.
    ASSERT_TRUE(Worlds().CanNextWorldBeUnlockedNow());

    Worlds().UnlockWorld(*Worlds().GetNextLockedWorldData(), Vec3(0));
    // The checks come after a restart, so they read the unlocking and the hero's move from the
    // save.
    Restart();
    EXPECT_TRUE(Worlds().IsWorldUnlocked("w01"));
    EXPECT_FALSE(Worlds().IsWorldUnlocked("w02"));
    EXPECT_FALSE(Worlds().HasHero("w00"));
    EXPECT_EQ(Worlds().LastPlayedWorldId(), "w01");
    EXPECT_EQ(Worlds().GetCurrentWorldHeroId(), "heroTheobald");

    Worlds().SetHero("w01", "heroLora");
    EXPECT_FALSE(Worlds().IsHeroUsed("heroTheobald"));
}

TEST_F(WorldsTest, AStageWithoutAKingsQuestPaysOnlyForItsMainQuest) {
    // Empties the cell of the King's quest in the shipped level table. The ASSERT below confirms
    // that the text was found and replaced, without which the payment would prove nothing.
    OwnSheets[ConfigType::Level] =
        ReplaceAll(std::string(MakeBundle().Text(ConfigType::Level)), "\tmushroom/12\t", "\t\t");
    ASSERT_EQ(Level("w00", 0)->SecondaryQuest(), nullptr);
    EXPECT_EQ(Play(0), 5);
    EXPECT_EQ(Level("w00", 10), nullptr);
}

TEST_F(WorldsTest, WorldsThatLeftTheTableAreKeptInTheSaveAndLeftAlone) {
    PlayerProfile profile = Saved();
    // The record names a world that the table does not have, and both the last played and the last
    // selected world point at it, so the start has to fall back to w00.
    profile.Worlds.Worlds.push_back(
        std::make_shared<WorldProfile>(WorldProfile{.Id = "w99", .CurrentHeroId = "heroNash"}));
    FindRecord(profile.Worlds.Worlds, "w00")->CurrentHeroId = "heroLora";
    FindRecord(profile.Worlds.Worlds, "w01")->CurrentHeroId = "heroTheobald";
    profile.Worlds.LastPlayedWorldId = profile.Worlds.LastSelectedWorldId = "w99";
    StartFrom(profile.ToJson());
    EXPECT_THAT(TakeWarnings(), Contains("Can't find world config for w99"));
    EXPECT_EQ(Worlds().LastPlayedWorldId(), "w00");
    EXPECT_EQ(Worlds().LastSelectedWorldId(), "w00");
    EXPECT_EQ(Worlds().GetCurrentWorldHeroId(), "heroLora");
    EXPECT_EQ(Worlds().GetHeroWorld("heroTheobald"), "w01");

    // A setter given an unknown world changes nothing: Lora stays in w00, and the saved record of
    // w99 keeps its own hero.
    Worlds().SetHero("w99", "heroLora");
    Worlds().SetLastSelectedWorldId("w99");
    EXPECT_FALSE(Worlds().IsWorldUnlocked("w99"));
    EXPECT_EQ(Worlds().GetMainQuestKingTokenRewardAmount("w99", 0), 0);
    EXPECT_EQ(TakeWarnings().size(), 3);
    EXPECT_EQ(Worlds().GetHeroWorld("heroLora"), "w00");
    Restart();
    EXPECT_EQ(FindRecord(Saved().Worlds.Worlds, "w99")->CurrentHeroId, "heroNash");
}

TEST_F(WorldsTest, EachCallBuildsTheSelectedStageAfreshAndNoCheckpointIsEverSet) {
    Worlds().SetLastSelectedWorldId("w01");
    Worlds().SetLastSelectedLevelIndex("w01", 3);
    const auto first = GetPlayer().LevelManager().GetCurrentLevel();
    const auto second = GetPlayer().LevelManager().GetCurrentLevel();
    EXPECT_EQ(first->Id, "w01L03");
    EXPECT_EQ(first->LevelIndex, 3);
    // A quest completed on one of these objects is not completed on the other, so a caller has to
    // hold on to one level for a whole fight.
    EXPECT_NE(first, second);
    EXPECT_NE(first->MainQuests().at(0), second->MainQuests().at(0));
    EXPECT_NE(first->SecondaryQuest(), second->SecondaryQuest());

    PlayerLevelCheckpointManager& checkpoints = GetPlayer().LevelCheckpointManager();
    // The count has to be above 0, or finding it unchanged would not show that no checkpoint was
    // used up.
    const int held = checkpoints.GetInventory().Amount();
    ASSERT_GT(held, 0);
    // Index 4 is passed over without a word, while index 0 gives the one warning expected below.
    checkpoints.SetCheckpoint("w01", 4);
    checkpoints.SetCheckpoint("w01", 0);
    EXPECT_EQ(checkpoints.GetInventory().Amount(), held);
    EXPECT_FALSE(checkpoints.HasCheckpointSet("w01"));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("SetCheckpoint() failed. It doesn't make sense to set a checkpoint at level index 0!"));
}

TEST_F(WorldsTest, KingTokensPayForChestsRoundTheTrack) {
    OwnSheets[ConfigType::App] = Sheet({"Key|Value", "KTChestCycleCost|5,10,4000"});
    // 17 tokens pay 5 and then 10 for the first two chests. The 2 that remain are short of the
    // third chest's 4000.
    Worlds().AddKingToken(17, TransactionReason::generic);
    EXPECT_THAT(GetPlayer().ToJson(), HasSubstr(R"("kta":2,"cri":2,"lmd":11,"ktcs":[1,1,0])"));
    Worlds().AddKingToken(5000, TransactionReason::generic);
    // 2 + 5000 would be 5002, but the amount is held at 3000, so the chest for 4000 stays unpaid.
    EXPECT_EQ(Worlds().GetKingTokenAmount(), 3000);
    Worlds().ClaimKingTokenChest(0);
    Worlds().ClaimKingTokenChest(0);
    EXPECT_THAT(TakeWarnings(), Contains("Failed to claim chest at index 0 because its state was None"));

    OwnSheets[ConfigType::App] = Sheet({"Key|Value", "KTChestCycleCost|1000"});
    Restart();
    // Adding 0 still runs the payments. The single listed cost serves for each chest, so the 3000
    // go in three payments of 1000, and the index moves from 2 through 0 and 1 back to 2.
    Worlds().AddKingToken(0, TransactionReason::generic);
    EXPECT_THAT(GetPlayer().ToJson(), HasSubstr(R"("cri":2,"lmd":11,"ktcs":[1,1,1])"));
    EXPECT_EQ(Worlds().GetKingTokenAmount(), 0);
}

}  // namespace
}  // namespace pelrook
