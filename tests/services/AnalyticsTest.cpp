/*
 * Raises game and wallet events and reads back the reports that the local analytics wrote to a
 * file of JSON lines. Take() turns the lines into short texts and removes the file, so each call
 * sees just what was reported since the one before. The constructor starts the game, which means
 * that a test's first Take() also holds the reports of the boot.
 */
#include "services/analytics/Analytics.h"

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "battle/GameState.h"
#include "common/events/AppEvents.h"
#include "data/LevelData.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "player/events/GameEvents.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "services/ServicesTest.h"
#include "services/ads/GameAdsController.h"
#include "services/local/LineFile.h"
#include "services/local/LocalAnalytics.h"

namespace pelrook {
namespace {

using testing::Contains;
using testing::ElementsAre;

class AnalyticsTest : public ServicesTest {
protected:
    AnalyticsTest() { Start(); }

    // The reports since the last call, each as its values with blanks between them.
    std::vector<std::string> Take() const {
        std::vector<std::string> reports;
        const LineFile::Lines lines = LineFile::Read(File).value();
        for (const std::string& line : lines) {
            // The ordered form keeps the fields as they were written, so the values come out in a
            // steady order. The time is dropped because it differs from run to run.
            auto report = nlohmann::ordered_json::parse(line);
            report.erase("time");
            std::string text;
            for (const auto& value : report) text += value.dump() + " ";
            // Removing the quotes makes strings and bare values look alike: the values "custom",
            // "Boot" and {} become "custom Boot {}".
            reports.emplace_back(Trim(ReplaceAll(text, "\"", "")));
        }
        remove(File);
        Files::Keep();
        return reports;
    }

    const std::filesystem::path File = Folder / "a/analytics.jsonl";
};

TEST_F(AnalyticsTest, ReportsBootsTheWalletAndTheFlowInBothForms) {
    EXPECT_THAT(Take(), Contains("design FirstBoot-" + Device::ApplicationVersion() + " null"));
    Game->Quit();
    Start();
    EXPECT_THAT(Take(), Contains("custom Boot {}"));

    Earn(0);
    // These coins give no report here, as the list below shows. Loot dropped in a fight is
    // reported when the fight ends, from what the GameState gathered.
    GetPlayer().LootManager().Add("lootCoin", 9, TransactionReason::inGameDrop);
    GetPlayer().LootManager().Expense("lootCoin", 7, TransactionReason::heroHeal);
    App::Instance().Events().PrivacyAcceptedEvent.Raise();
    App::Instance().Events().StoryCompletedEvent.Raise("intro");
    GameAdsController::Instance().Events.VideoPlayFailedEvent.Raise("HeroRevive", 1, "");
    EXPECT_THAT(Take(), ElementsAre("custom Income {amount:0,lootId:lootCoin,reason:generic}",
                                    "custom Expense {amount:7,lootId:lootCoin,reason:heroHeal}",
                                    "resource sink lootCoin 7 heroHeal heroHeal", "custom FlowPrivacyAccepted null",
                                    "design FlowPrivacyAccepted null", "custom FlowStoryCompleted {storyId:intro}",
                                    "design FlowStoryCompleted:intro null", "custom AdsFailed {placementId:HeroRevive}",
                                    "design AdsFailed:HeroRevive null"));
}

TEST_F(AnalyticsTest, AStageReportsItsProgressOnItsFirstPlayOnlyAndItsLootEveryTime) {
    const auto level = GetPlayer().LevelManager().GetCurrentLevel();
    const Ref<GameState> state = Node::Create("Fight")->Add<GameState>();
    state->RedeemLoot("lootRuby", 2, TransactionReason::inGameDrop);
    state->RedeemLoot("lootCoin", 30, TransactionReason::inGameDrop);
    const auto fight = [&](bool isWon) {
        // Throws away what was reported before this fight.
        Take();
        GameEvents events;
        App::Instance().GetAnalytics().RegisterGameEvents(events);
        events.GameStartedEvent.Raise(*level);
        // The count rises between start and end, so the first fight must report its failure
        // although the stage already counts as played by then. The second fight starts with a
        // played stage and reports no progress, even though it is won.
        level->IncreasePlayCount();
        events.GameEndedEvent.Raise(isWon, state->GetLootGathered(), *level);
        std::vector<std::string> reports = Take();
        // The custom reports are taken out so that the lists below hold just the progression,
        // resource and design forms.
        std::erase_if(reports, [](const std::string& report) { return report.starts_with("custom"); });
        return reports;
    };
    const char* rubies = "resource source lootRuby 2 inGameDrop inGameDrop";
    const char* coins = "resource source lootCoin 30 inGameDrop inGameDrop";
    EXPECT_THAT(fight(false),
                ElementsAre("progression start w00 " + level->Id, "progression fail w00 " + level->Id, rubies, coins));
    // A win adds the coins per level, which counts the 30 coins and leaves out the rubies.
    EXPECT_THAT(fight(true), ElementsAre(rubies, coins, "design CoinsPerLevel:" + level->Id + " 30.0"));
}

TEST_F(AnalyticsTest, AnImplausibleWalletSilencesItForGood) {
    Take();
    GetPlayer().LootManager().Events.ImplausibleAmountEvent.Raise("lootCoin");
    // The restart shows that the silence is remembered. Earn(5) would otherwise give an income
    // report, but just session and metadata lines may appear.
    Game->Quit();
    Start();
    Earn(5);
    const std::vector<std::string> reports = Take();
    EXPECT_THAT(reports, Contains("metadata tampered true"));
    EXPECT_THAT(reports, testing::Each(testing::MatchesRegex("(session|metadata) .*")));
}

TEST_F(AnalyticsTest, TheFilesStayWithinTheirBound) {
    for (int i = 0; i < 3000; ++i) Earn(1);
    // file_size() throws for a file that does not exist, so this also proves that the 3000 reports
    // were enough to start the second file. The 1000 bytes are slack for passing the bound by a
    // little.
    for (const auto& file : {File, Folder / "a/analytics.old.jsonl"}) {
        EXPECT_LT(file_size(file), LocalAnalytics::MaxFileBytes + 1000);
    }
}

}  // namespace
}  // namespace pelrook
