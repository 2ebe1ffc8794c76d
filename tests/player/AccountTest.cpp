/*
 * Checks what an account keeps: its wallet, statistics, lessons seen, language and system
 * messages. The tests change it through its managers and read it back from balances, events or the
 * saved JSON. Several call Restart in between, so that only what was really stored can pass the
 * last checks. Sheets and services of a test's own are put in place before the player's parts that
 * use them are asked.
 */
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerStatsManager.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/account/SystemMessageManager.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using enum TransactionReason;
using testing::ElementsAre;
using testing::Pair;
using AccountTest = PlayerTest;

TEST_F(AccountTest, TheWalletCapsCreditsAndAnnouncesEveryChange) {
    OwnSheets[ConfigType::Loot] = FullSheet(ConfigType::Loot, {"Id|MaxCapacity|MaxCapacityHard", "lootRuby|110|200"});
    std::vector<std::pair<int, int>> changes;
    int suspicions = 0;
    Wallet().Events.LootUpdatedEvent.Subscribe(
        &GetPlayer(),
        [&](const LootProfile& loot, int delta, TransactionReason) { changes.emplace_back(delta, loot.Amount); });
    Wallet().Events.ImplausibleAmountEvent.Subscribe(&GetPlayer(), [&] { ++suspicions; });

    // From a starting 100, a quest reward stops at the cap of 110, so only 10 arrive. The purchase
    // may go up to the hard cap of 200, and the next reward adds nothing but does not cut the
    // balance back to 110.
    Wallet().Add("lootRuby", 50, quest);
    Wallet().Add("lootRuby", 100, iap);
    Wallet().Add("lootRuby", 1, quest);
    EXPECT_FALSE(Wallet().TryExpense("lootRuby", 201, shop));
    // Spending more than there is empties the balance, yet the event tells the full -300. The
    // negative reward after it does go below zero.
    Wallet().Expense("lootRuby", 300, shop);
    Wallet().Add("lootRuby", -5, remoteReward);
    EXPECT_EQ(suspicions, 0);
    // Credited without overflow: from -5 up to the cap of 110 makes 115, and the amount asked for
    // raises the suspicion.
    Wallet().Add("lootRuby", INT_MAX, quest);
    EXPECT_EQ(suspicions, 1);
    EXPECT_THAT(changes,
                ElementsAre(Pair(10, 110), Pair(90, 200), Pair(0, 200), Pair(-300, 0), Pair(-5, -5), Pair(115, 110)));
    // The starting 100 and the credits 10, 90, 0, -5 and 115 add up to 310; the expense does not
    // count.
    EXPECT_EQ(GetPlayer().StatsManager().GetLootGathered().ValueOr("lootRuby", 0), 310);
}

TEST_F(AccountTest, SpentStartingBalancesDoNotComeBackAndUnknownLootHasNoCap) {
    EXPECT_TRUE(Wallet().TryExpense("lootRuby", 100, shop));
    Wallet().Add("lootGem", 1'000'000'000, remoteReward);
    EXPECT_THAT(TakeWarnings(), ElementsAre("Can't find loot config for lootGem"));
    Wallet().Expense("lootPearl", 5, shop);
    EXPECT_EQ(Balance("lootPearl"), 0);
    EXPECT_THAT(TakeWarnings(), ElementsAre("Can't find loot config for lootPearl"));
    Restart();
    // The starting 100 must not be granted again just because the balance is zero.
    EXPECT_EQ(Balance("lootRuby"), 0);
    EXPECT_EQ(Balance("lootGem"), 1'000'000'000);
}

TEST_F(AccountTest, AnAbandonedFightCountsItsKillsButIsNotPlayed) {
    PlayerStatsManager& stats = GetPlayer().StatsManager();
    IdMap<int> kills;
    kills["mushroom"] = 4;
    const auto kingsQuest = Level("w00", 0)->SecondaryQuest();
    stats.OnGameStarted("heroTheobald", Weapons().GetWeapons(Heroes().EquippedWeaponIds()));
    stats.MergeGameStats(kills, 5, kingsQuest.get(), GameEndingReason::Abandon);
    // Completed only after the first merge, so the quest counts once although it is passed twice.
    kingsQuest->ForceComplete();
    stats.MergeGameStats(kills, 2, kingsQuest.get(), GameEndingReason::Win);
    stats.MergeGameStats({}, 0, nullptr, GameEndingReason::Lost);
    // The kills of the abandoned fight are added, 4 + 4 = 8, whereas bco keeps the larger of 5 and
    // 2. The use counts come from the single OnGameStarted.
    EXPECT_THAT(GetPlayer().ToJson(),
                testing::HasSubstr(R"("mkill":{"mushroom":8},"weUse":{"weaponSword":1},"heUse":{"heroTheobald":1},)"
                                   R"("glc":1,"gwc":1,"bco":5,"sqc":1,"gac":1)"));
    // The win and the defeat; the abandoned fight is left out.
    EXPECT_EQ(stats.GetGamePlayedCount(), 2);
}

TEST_F(AccountTest, TheQuestLessonComesInRoundThreeOfATutorialStageUntilItIsSeen) {
    const auto canShow = [&](int stage, int round) {
        return GetPlayer().TutorialManager().CanShowInGameQuests(*Level("w00", stage), round);
    };
    EXPECT_TRUE(canShow(1, 3));
    EXPECT_FALSE(canShow(1, 4));
    EXPECT_FALSE(canShow(2, 3));
    GetPlayer().TutorialManager().OnTutorialCompleted(TutorialType::InGameQuests);
    // Having seen the lesson must outlast a restart.
    Restart();
    EXPECT_FALSE(canShow(1, 3));
}

TEST_F(AccountTest, TheLanguageIsChosenOnceAndHandedToTheLocalisation) {
    struct : ILocalization {
        std::string Current;
        // Knows French alone, yet a new player starts with English.
        bool HasLanguage(const std::string& language) const override { return language == "French"; }
        void SetCurrentLanguage(const std::string& language) override { Current = language; }
    } localization;
    Services.Localization = &localization;
    EXPECT_THAT(GetPlayer().ToJson(),
                testing::HasSubstr(R"("Settings":{"hfe":true,"awbe":true,"mv":1.0,"sv":1.0,"lang":"English"})"));
    EXPECT_EQ(localization.Current, "English");
    GetPlayer().SettingsManager().SetLanguage("French");
    EXPECT_EQ(localization.Current, "French");

    // Cleared so that handing the language over again after the restart would show.
    localization.Current.clear();
    Restart();
    EXPECT_EQ(GetPlayer().SettingsManager().Language(), "French");
    EXPECT_EQ(localization.Current, "");
}

TEST_F(AccountTest, SystemMessagesComeLastFirstAndOnlyOnce) {
    OwnSheets[ConfigType::SystemMessages] = FullSheet(
        ConfigType::SystemMessages, {"Id|Enabled|PlayerId|Message|LootId", "all|TRUE||Hello|", "mine|TRUE|me||lootCoin",
                                     "theirs|TRUE|you|Hello|", "blank|TRUE|||", "off|FALSE||Hello|"});
    // The later row comes first. Of the others, theirs is for another player, blank has neither
    // message nor loot, and off is disabled. Once both are seen, the config returned has the id
    // invalid.
    for (const char* id : {"mine", "all", "invalid"}) {
        EXPECT_EQ(GetPlayer().SystemMessages().GetNextMessageConfig("me").Id, id);
        GetPlayer().SystemMessages().OnMessageSeen(id);
        Restart();
    }
}

}  // namespace
}  // namespace pelrook
